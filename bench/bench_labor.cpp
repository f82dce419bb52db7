// Cost of one more period in the adjustment lab, with 10, 1 000 and 100 000 periods on the path before: the
// rule's step, the new row, the window brought up to date and the whole window rendered (table scrolled to
// the new row, time series recorded afresh and replayed). It should not grow with the path. And the memory
// that 100 000 periods hold: the path itself, and the process's growth with the window showing them.
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>

#include "labor/labor.h"
#include "model/anpassung.h"
#include "model/defs.h"
#include "model/oekonom.h"

using namespace kalvo;

namespace {

TAnpassung* fenster = nullptr;

// Resident memory of the process in bytes (Linux).
double rss_bytes() {
  std::FILE* f = std::fopen("/proc/self/status", "r");
  if (f == nullptr) return 0;
  char zeile[256];
  double kb = 0;
  while (std::fgets(zeile, sizeof zeile, f) != nullptr)
    if (std::strncmp(zeile, "VmRSS:", 6) == 0) kb = std::atof(zeile + 6);
  std::fclose(f);
  return kb * 1024;
}

// The built-in market under Cobweb: a two-state cycle, so that a path of any length stays in range and
// every column of the time series spans both states.
void periode_dazu() {
  schritt_cobweb(preis, menge);
  anpassungsverlauf.anhaengen(++periode, preis, menge, Anpassungsmodell::cobweb, warnungen_jetzt());
}

// One measured period: a function of its own, so that callgrind can count its instructions alone
// (--toggle-collect='*eine_periode*', see the README).
[[gnu::noinline]] void eine_periode(QImage* bild) {
  periode_dazu();
  fenster->nachziehen();
  if (bild != nullptr) {
    fenster->render(bild);
    benchmark::DoNotOptimize(bild->constBits());
  }
}

void pfad(long perioden) {
  defs_initialisieren();
  preis = 0.375L;
  menge = handelsmenge(preis);
  periode = 0;
  anpassungsverlauf.neu(0, preis, menge, Anpassungsmodell::cobweb, warnungen_jetzt());
  for (long i = 0; i < perioden; ++i) periode_dazu();
  fenster->nachziehen();
}

// The path grows by one period per iteration; it starts again before it is 1 % longer than asked for.
void laenge_halten(benchmark::State& state) {
  const long soll = state.range(0);
  if (long(anpassungsverlauf.anzahl()) <= soll + soll / 100 + 1) return;
  state.PauseTiming();
  pfad(soll);
  state.ResumeTiming();
}

void BM_Periode_dazu(benchmark::State& state) {
  pfad(state.range(0));
  QImage bild(fenster->size(), QImage::Format_RGB32);
  fenster->render(&bild);
  for (auto _ : state) {
    laenge_halten(state);
    eine_periode(&bild);
  }
  state.counters["Zeilen"] = double(fenster->modell->rowCount());
}
BENCHMARK(BM_Periode_dazu)->Arg(10)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// The same without rendering: the step, the row and the window's bookkeeping only.
void BM_Periode_dazu_ohne_zeichnen(benchmark::State& state) {
  pfad(state.range(0));
  for (auto _ : state) {
    laenge_halten(state);
    eine_periode(nullptr);
  }
}
BENCHMARK(BM_Periode_dazu_ohne_zeichnen)->Arg(10)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// The time series alone: recorded afresh and replayed into its widget's size.
void BM_Zeitreihe(benchmark::State& state) {
  pfad(state.range(0));
  QImage bild(fenster->zeitreihe->size(), QImage::Format_RGB32);
  Bild zeitreihe(zeitreihe_breite, zeitreihe_hoehe);
  for (auto _ : state) {
    zeitreihe_zeichnen(zeitreihe, anpassungsverlauf);
    QPainter maler(&bild);
    abspielen(maler, zeitreihe, Rechteck{0, 0, bild.width(), bild.height()});
    benchmark::DoNotOptimize(bild.constBits());
  }
  state.counters["Operationen"] = double(zeitreihe.anzahl());
}
BENCHMARK(BM_Zeitreihe)->Arg(10)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// 100 000 periods made one by one with the window following each, then shown once.
void BM_Speicher_100000(benchmark::State& state) {
  for (auto _ : state) {
    pfad(0);
    const double vorher = rss_bytes();
    for (long i = 0; i < 100000; ++i) {
      periode_dazu();
      fenster->nachziehen();
    }
    QImage bild(fenster->size(), QImage::Format_RGB32);
    fenster->render(&bild);
    benchmark::DoNotOptimize(bild.constBits());
    state.counters["Verlauf_MB"] = double(anpassungsverlauf.speicherbedarf()) / 1e6;
    state.counters["Prozess_Zuwachs_MB"] = (rss_bytes() - vorher) / 1e6;
  }
}
BENCHMARK(BM_Speicher_100000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  QApplication app(argc, argv);
  defs_initialisieren();
  TAnpassung labor;
  labor.resize(720, 560);
  labor.show();
  QApplication::processEvents();
  fenster = &labor;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
