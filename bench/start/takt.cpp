// Times whole programs side by side: round after round, each program once per round in turn, so that
// a slow spell of the machine hits all of them alike. Each run is waited for blocking (wait4), which
// gives its wall time to the microsecond and its own CPU time (user + system) from the kernel; a loop
// that polls for the child with sleeps would quantise the start-ups to its sleep steps.
//   takt RUNDEN name=programm [name=programm ...]
// Prints per program the median and interquartile range of wall and CPU time, and for every program
// after the first the median of its per-round ratio to each earlier one.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Programm {
  std::string name, pfad;
  std::vector<double> wand, cpu;  // milliseconds, one entry per round
};

struct Messung {
  double wand = 0, cpu = 0;
};

Messung einmal(const std::string& pfad) {
  const auto anfang = std::chrono::steady_clock::now();
  const pid_t kind = fork();
  if (kind < 0) {
    std::perror("fork");
    std::exit(2);
  }
  if (kind == 0) {
    // The programs' own chatter (Qt's platform notes) would scatter the table; their exit status counts.
    if (FILE* nichts = std::freopen("/dev/null", "w", stdout)) dup2(fileno(nichts), STDERR_FILENO);
    execl(pfad.c_str(), pfad.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  rusage nutzung{};
  if (wait4(kind, &status, 0, &nutzung) != kind || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "%s endete nicht sauber (Status %d)\n", pfad.c_str(), status);
    std::exit(1);
  }
  const auto ende = std::chrono::steady_clock::now();
  auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
  return {std::chrono::duration<double, std::milli>(ende - anfang).count(),
          ms(nutzung.ru_utime) + ms(nutzung.ru_stime)};
}

double quantil(std::vector<double> v, double q) {
  std::sort(v.begin(), v.end());
  const double stelle = q * double(v.size() - 1);
  const auto unten = static_cast<std::size_t>(stelle);
  const std::size_t oben = std::min(unten + 1, v.size() - 1);
  return v[unten] + (stelle - double(unten)) * (v[oben] - v[unten]);
}

void zeile(const char* was, const std::vector<double>& v) {
  std::printf("  %-5s Median %8.2f ms  IQR %8.2f .. %8.2f ms\n", was, quantil(v, 0.5), quantil(v, 0.25),
              quantil(v, 0.75));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "Aufruf: %s RUNDEN name=programm [name=programm ...]\n", argv[0]);
    return 2;
  }
  const int runden = std::atoi(argv[1]);
  std::vector<Programm> programme;
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    const auto gleich = arg.find('=');
    if (gleich == std::string::npos) {
      std::fprintf(stderr, "%s: name=programm erwartet\n", argv[i]);
      return 2;
    }
    programme.push_back({arg.substr(0, gleich), arg.substr(gleich + 1), {}, {}});
  }
  for (auto& p : programme) einmal(p.pfad);  // warm-up: file cache, font cache
  for (int r = 0; r < runden; ++r)
    for (auto& p : programme) {
      const Messung m = einmal(p.pfad);
      p.wand.push_back(m.wand);
      p.cpu.push_back(m.cpu);
    }

  std::printf("%d Runden, abwechselnd\n", runden);
  for (const auto& p : programme) {
    std::printf("%s\n", p.name.c_str());
    zeile("Wand", p.wand);
    zeile("CPU", p.cpu);
  }
  for (std::size_t i = 1; i < programme.size(); ++i)
    for (std::size_t j = 0; j < i; ++j) {
      std::vector<double> wand, cpu;
      for (int r = 0; r < runden; ++r) {
        wand.push_back(programme[i].wand[r] / programme[j].wand[r]);
        cpu.push_back(programme[i].cpu[r] / programme[j].cpu[r]);
      }
      std::printf("%s / %s: Wand %.2f (IQR %.2f .. %.2f), CPU %.2f (IQR %.2f .. %.2f)\n", programme[i].name.c_str(),
                  programme[j].name.c_str(), quantil(wand, 0.5), quantil(wand, 0.25), quantil(wand, 0.75),
                  quantil(cpu, 0.5), quantil(cpu, 0.25), quantil(cpu, 0.75));
    }
  return 0;
}
