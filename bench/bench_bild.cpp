// The picture with 10, 1 000 and 100 000 figures already recorded: recording one more figure (should
// not grow with the picture), writing WMF and EMF (linear), replaying one more figure incrementally
// into a 1200 x 1240 image, and the memory the picture holds. Ratios are printed after the tables.
#include <QGuiApplication>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <string>

#include "platform/bild.h"
#include "platform/metadatei.h"

using namespace kalvo;

namespace {

// Figure k as the diagram draws it: its own recording, mostly coloured lines, every fourth a hatched
// triangle.
void figur(Bild& bild, long k) {
  Aufzeichnung a(bild);
  const int x = static_cast<int>(80 + k % 500), y = static_cast<int>(40 + (k * 7) % 500);
  if (k % 4 == 3) {
    a.stift_farbe(farbe::dunkelgruen);
    a.pinsel_farbe(farbe::dunkelgruen);
    a.pinsel_stil(Pinselstil::rueckwaerts_diagonal);
    a.polygon({QPoint(80, 540), QPoint(x, y), QPoint(x, 540)});
  } else {
    a.stift_farbe(k % 2 ? farbe::dunkelrot : farbe::blau);
    a.stift_breite(1 + static_cast<int>(k % 3));
    a.bewege(80, y);
    a.linie(x, 540);
  }
}

Bild bild_mit(long figuren) {
  Bild b(600, 620);
  {
    Aufzeichnung a(b, true);
    a.stift_farbe(farbe::weiss);
    a.rechteck(0, 0, 600, 620);
  }
  for (long k = 0; k < figuren; ++k) figur(b, k);
  return b;
}

const Bild& vorlage(long figuren) {
  static std::map<long, Bild> bilder;
  auto it = bilder.find(figuren);
  if (it == bilder.end()) it = bilder.emplace(figuren, bild_mit(figuren)).first;
  return it->second;
}

void BM_Figur_aufzeichnen(benchmark::State& state) {
  const long n = state.range(0);
  Bild bild = vorlage(n);
  long k = n, seit = 0;
  for (auto _ : state) {
    figur(bild, k++);
    if (++seit == 1000) {
      // back to n figures now and then, so the picture keeps its size
      state.PauseTiming();
      bild = vorlage(n);
      seit = 0;
      state.ResumeTiming();
    }
  }
  benchmark::DoNotOptimize(bild.anzahl());
}
BENCHMARK(BM_Figur_aufzeichnen)->Arg(10)->Arg(1000)->Arg(100000);

void BM_WMF_schreiben(benchmark::State& state) {
  const Bild& bild = vorlage(state.range(0));
  std::size_t bytes = 0;
  for (auto _ : state) bytes = static_cast<std::size_t>(wmf_daten(bild).size());
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.counters["Bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_WMF_schreiben)->Arg(10)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_EMF_schreiben(benchmark::State& state) {
  const Bild& bild = vorlage(state.range(0));
  std::size_t bytes = 0;
  for (auto _ : state) bytes = static_cast<std::size_t>(emf_daten(bild).size());
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.counters["Bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_EMF_schreiben)->Arg(10)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// What the diagram window does after a drawing routine: replay only what is new.
void BM_Figur_dazu_abspielen(benchmark::State& state) {
  const long n = state.range(0);
  Bild bild = vorlage(n);
  QImage leinwand(1200, 1240, QImage::Format_RGB32);
  leinwand.fill(Qt::white);
  const Rechteck ziel{0, 0, 1200, 1240};
  Abspieler abspieler;
  {
    QPainter p(&leinwand);
    abspieler.abspielen(p, bild, ziel, 0, bild.anzahl());
  }
  long k = n;
  for (auto _ : state) {
    const std::size_t alt = bild.anzahl();
    figur(bild, k++);
    QPainter p(&leinwand);
    abspieler.abspielen(p, bild, ziel, alt, bild.anzahl());
  }
  benchmark::DoNotOptimize(leinwand.constBits());
}
BENCHMARK(BM_Figur_dazu_abspielen)->Arg(10)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// For contrast: replaying the whole picture, at its own size and into the large window.
void BM_Ganz_abspielen(benchmark::State& state) {
  const Bild& bild = vorlage(state.range(0));
  const int w = static_cast<int>(state.range(1)), h = static_cast<int>(state.range(2));
  QImage leinwand(w, h, QImage::Format_RGB32);
  for (auto _ : state) {
    QPainter p(&leinwand);
    abspielen(p, bild, Rechteck{0, 0, w, h});
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Ganz_abspielen)->Args({1000, 601, 621})->Args({1000, 1200, 1240})->Unit(benchmark::kMillisecond);

long rss_kb() {
  std::ifstream statm("/proc/self/statm");
  long seiten = 0, resident = 0;
  statm >> seiten >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Measured before any benchmark runs, so that freed memory of other pictures hides nothing.
void speicher_messen() {
  const long vorher = rss_kb();
  rusage r0{};
  getrusage(RUSAGE_SELF, &r0);
  std::size_t gehalten = 0, operationen = 0;
  long zuwachs = 0;
  {
    Bild b = bild_mit(100000);
    zuwachs = rss_kb() - vorher;
    gehalten = b.speicherbedarf();
    operationen = b.anzahl();
  }
  rusage r1{};
  getrusage(RUSAGE_SELF, &r1);
  std::printf(
      "Picture of 100000 figures: %zu operations, %.2f MB held, resident set grew by %.2f MB "
      "(peak RSS %.1f -> %.1f MB; goal <= 20 MB for the picture)\n\n",
      operationen, static_cast<double>(gehalten) / (1024.0 * 1024.0), static_cast<double>(zuwachs) / 1024.0,
      static_cast<double>(r0.ru_maxrss) / 1024.0, static_cast<double>(r1.ru_maxrss) / 1024.0);
}

// Collects the times per iteration for the ratios printed at the end.
class Sammler : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> zeiten;
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs)
      if (r.run_type == Run::RT_Iteration && r.iterations > 0) zeiten[r.benchmark_name()] = r.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
};

void verhaeltnis(const Sammler& s, const std::string& name, const char* von, const char* ziel) {
  const auto a = s.zeiten.find(name + "/" + von), b = s.zeiten.find(name + "/100000");
  if (a == s.zeiten.end() || b == s.zeiten.end() || a->second <= 0) return;
  std::printf("%-26s 100000 / %-5s figures: %8.2f  %s\n", name.c_str(), von, b->second / a->second, ziel);
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  speicher_messen();
  Sammler sammler;
  benchmark::RunSpecifiedBenchmarks(&sammler);
  std::printf("\n");
  verhaeltnis(sammler, "BM_Figur_aufzeichnen", "10", "(goal <= 1.5)");
  verhaeltnis(sammler, "BM_Figur_dazu_abspielen", "10", "(should stay near 1)");
  verhaeltnis(sammler, "BM_WMF_schreiben", "1000", "(linear: about 100)");
  verhaeltnis(sammler, "BM_EMF_schreiben", "1000", "(linear: about 100)");
  benchmark::Shutdown();
  return 0;
}
