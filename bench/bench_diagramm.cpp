// Cost of showing the diagram in a large window (1200 x 1240): one more figure on top of 10, 1 000 and
// 100 000 recorded figures, against showing the default diagram (axes, labels, supply and demand).
// The incremental show should stay near the default diagram whatever the number of figures; the full
// replay next to it shows what it would cost otherwise.
#include <QApplication>
#include <benchmark/benchmark.h>

#include "diagram/graf.h"
#include "model/defs.h"

using namespace kalvo;

namespace {

TDiagramm* fenster = nullptr;

void standarddiagramm_aufzeichnen() {
  grafik_loeschen();
  achsen_zeichnen();
  p_achse_beschriften();
  x_achse_beschriften();
  angebotskurve();
  nachfragekurve();
}

// Figure k of a varied sequence: lines of several colours and widths, hatched triangles, markers.
void figur(long k) {
  const extended t = extended(k % 97) / 97;
  switch (k % 3) {
    case 0:
      strecke_zeichnen(Strecke{0, t * 2.5L, 1, 2.5L - t * 2.5L}, k % 2 ? farbe::blau : farbe::rot, int(1 + k % 3));
      break;
    case 1:
      dreieck_schraffieren(Punkt{0, t}, Punkt{t, t}, Punkt{0, 2 * t}, farbe::aqua);
      break;
    default: {
      Aufzeichnung r(grafik);  // a marker without its own show
      r.stift_farbe(farbe::rot);
      const int X = x_pixel(t), Y = p_pixel(1 - t);
      r.rechteck(X - 2, Y - 2, X + 2, Y + 2);
    }
  }
}

void vorbereiten(long figuren) {
  defs_initialisieren();
  x_max = 1;
  p_max = 2.5L;
  standarddiagramm_aufzeichnen();
  for (long k = 0; k < figuren; ++k) figur(k);
  fenster->FormPaint();
}

// The update cycle's picture: a new page, axes, labels, lines, shown.
void BM_Standarddiagramm_zeichnen_und_zeigen(benchmark::State& state) {
  vorbereiten(0);
  for (auto _ : state) {
    standarddiagramm_aufzeichnen();
    grafik_zeigen();
    benchmark::DoNotOptimize(fenster->leinwand().constBits());
  }
}
BENCHMARK(BM_Standarddiagramm_zeichnen_und_zeigen)->Unit(benchmark::kMicrosecond);

// Showing the default diagram from scratch (a repaint).
void BM_Standarddiagramm_zeigen(benchmark::State& state) {
  vorbereiten(0);
  for (auto _ : state) {
    fenster->FormPaint();
    benchmark::DoNotOptimize(fenster->leinwand().constBits());
  }
}
BENCHMARK(BM_Standarddiagramm_zeigen)->Unit(benchmark::kMicrosecond);

// One more figure and grafik_zeigen, with state.range(0) figures recorded before.
void BM_Figur_dazu_zeigen(benchmark::State& state) {
  vorbereiten(state.range(0));
  long k = state.range(0);
  for (auto _ : state) {
    figur(k++);
    grafik_zeigen();
    benchmark::DoNotOptimize(fenster->leinwand().constBits());
  }
  state.counters["Operationen"] = double(grafik.anzahl());
}
BENCHMARK(BM_Figur_dazu_zeigen)->Arg(10)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// For contrast: the same with a full replay each time.
void BM_Figur_dazu_voll_abspielen(benchmark::State& state) {
  vorbereiten(state.range(0));
  long k = state.range(0);
  for (auto _ : state) {
    figur(k++);
    fenster->FormPaint();
    benchmark::DoNotOptimize(fenster->leinwand().constBits());
  }
}
BENCHMARK(BM_Figur_dazu_voll_abspielen)->Arg(10)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  QApplication app(argc, argv);
  defs_initialisieren();
  TDiagramm diagramm;
  diagramm.resize(1200, 1240);
  diagramm.show();
  QApplication::processEvents();
  fenster = &diagramm;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
