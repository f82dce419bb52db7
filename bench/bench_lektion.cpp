// Opening a lesson file and showing its first picture against one update cycle, in the program's
// windows as the start builds them. Opening reads and checks the file, sets every box, runs the update
// cycle and works out the elasticity page; the goal is at most 1.5 times the update cycle for a lesson on
// any page. On the elasticity page itself the cursor line is drawn over the picture as well.
// Both run in interleaved repetitions; the ratio of their medians is printed after the table, with the
// spread (interquartile range) of each.
#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "diagram/graf.h"
#include "eingabe/eingabe.h"
#include "model/defs.h"
#include "sammler.h"
#include "stille_dialoge.h"
#include "shell/Main.h"
#include "shell/lektionsdatei.h"
#include "shell/start.h"

using namespace kalvo;

namespace {

QString lektionspfad[5];  // by the page the lesson shows
// A prepared market on the tax page: the lesson a teacher opens in class.
Lektion vorbereitet(int seite) {
  Lektion l;
  l.titel = "Steuer auf Anbieter";
  l.a = 0.2L;
  l.b = 1.5L;
  l.c = 3;
  l.d = -1.25L;
  l.gitter = true;
  l.steuersatz = 0.3L;
  l.angebotssteuer = true;
  l.elast_menge = 0.5L;
  l.seite = seite;
  return l;
}

void BM_Aktualisieren(benchmark::State& state) {
  for (auto _ : state) {
    aktualisieren();
    benchmark::DoNotOptimize(Diagramm->leinwand().constBits());
  }
}
BENCHMARK(BM_Aktualisieren)->Unit(benchmark::kMicrosecond);

void BM_Lektion_oeffnen(benchmark::State& state) {
  for (auto _ : state) {
    MainForm->lektion_oeffnen(lektionspfad[state.range(0)]);
    benchmark::DoNotOptimize(Diagramm->leinwand().constBits());
  }
}
BENCHMARK(BM_Lektion_oeffnen)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Interleaved repetitions unless the caller asks otherwise: these machines are noisy.
  std::vector<char*> argumente(argv, argv + argc);
  std::string wiederholungen = "--benchmark_repetitions=15", mischen = "--benchmark_enable_random_interleaving=true";
  argumente.insert(argumente.begin() + 1, {wiederholungen.data(), mischen.data()});
  int anzahl = int(argumente.size());
  QApplication app(anzahl, argumente.data());
  StilleDialoge still;
  dialoge_einsetzen(&still);
  defs_initialisieren();
  fenster_erzeugen();
  MainForm->show();
  QApplication::processEvents();

  QTemporaryDir ordner;
  for (int seite = 0; seite < 5; ++seite) {
    lektionspfad[seite] = ordner.filePath(QStringLiteral("lektion%1.kalvo").arg(seite));
    QString fehler;
    if (!lektion_schreiben(lektionspfad[seite], vorbereitet(seite), fehler)) {
      std::fprintf(stderr, "%s\n", qPrintable(fehler));
      return 1;
    }
  }
  // Both measure the same market: the lesson's.
  MainForm->lektion_oeffnen(lektionspfad[2]);
  still.gezeigt = 0;

  benchmark::Initialize(&anzahl, argumente.data());
  Sammler sammler;
  benchmark::RunSpecifiedBenchmarks(&sammler);
  const auto& z = sammler.zeiten;
  const std::string zyklus_name = "BM_Aktualisieren";
  const char* seiten[] = {"parameter", "dynamics", "tax", "elasticity", "fixed price"};
  auto reihe = [](int seite) { return "BM_Lektion_oeffnen/" + std::to_string(seite); };
  bool vollstaendig = z.count(zyklus_name) != 0;
  for (int seite = 0; seite < 5; ++seite) vollstaendig = vollstaendig && z.count(reihe(seite)) != 0;
  if (vollstaendig) {
    std::printf("\n");
    auto zeile = [&](const std::string& name) {
      const std::vector<double>& v = z.at(name);
      std::printf("%-22s median %8.1f us  IQR %8.1f .. %8.1f us  (%zu repetitions)\n", name.c_str(), quantil(v, 0.5),
                  quantil(v, 0.25), quantil(v, 0.75), v.size());
    };
    zeile(zyklus_name);
    for (int seite = 0; seite < 5; ++seite) zeile(reihe(seite));
    const double zyklus = quantil(z.at(zyklus_name), 0.5);
    for (int seite = 0; seite < 5; ++seite)
      std::printf("Lesson on the %s page opened / one update cycle: %.2f (goal <= 1.5)%s\n", seiten[seite],
                  quantil(z.at(reihe(seite)), 0.5) / zyklus, seite == 3 ? ", with the cursor line" : "");
  }
  if (still.gezeigt != 0) std::printf("warning: %d dialogs were asked during the measurement\n", still.gezeigt);
  benchmark::Shutdown();
  fenster_zerstoeren();
  dialoge_einsetzen(nullptr);
  return 0;
}
