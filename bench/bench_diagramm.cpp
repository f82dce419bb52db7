// Cost of showing the diagram in a large window (1200 x 1240), to the painted and flushed frame of the
// window (offscreen platform, wall time): one more figure on a picture of exactly 10, 1 000 and 100 000
// figures, against showing the default diagram (axes, labels, supply and demand). Goal: one more figure
// at most twice the default diagram whatever the number of figures; the full replay next to it shows
// what it would cost otherwise, and a picture of 10 000 different hatched triangles the replay's worst
// case, at 100 % and in the presentation at 150 %. The ratios and goals are printed after the table. Then the screen's device pixel ratio (one more
// figure at ratio 2 against ratio 1, measured alternately in one loop: goal at most 4x) and switching
// the presentation mode on and off for the default diagram (goal: under one frame of a 60 Hz screen),
// both on the canvas without the window.
#include <QApplication>
#include <benchmark/benchmark.h>
#include <chrono>

#include "diagram/graf.h"
#include "model/defs.h"
#include "platform/leinwand.h"
#include "bildwarten.h"
#include "sammler.h"

using namespace kalvo;

namespace {

TDiagramm* fenster = nullptr;
Bildwarten* warter = nullptr;

// The window painted and flushed.
void bis_zum_bild(benchmark::State& state) {
  if (!warter->warten()) state.SkipWithError("no frame");
}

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
    case 1: dreieck_schraffieren(Punkt{0, t}, Punkt{t, t}, Punkt{0, 2 * t}, farbe::aqua); break;
    default: {
      Aufzeichnung r(grafik);  // a marker without its own show
      r.stift_farbe(farbe::rot);
      const int X = x_pixel(t), Y = p_pixel(1 - t);
      r.rechteck(X - 2, Y - 2, X + 2, Y + 2);
    }
  }
}

// A picture of the default diagram and exactly `figuren` figures, replayed and on the screen. The
// figures are recorded without their shows, which the window replays as one afterwards.
void vorbereiten(long figuren) {
  defs_initialisieren();
  x_max = 1;
  p_max = 2.5L;
  standarddiagramm_aufzeichnen();
  Diagramm = nullptr;
  for (long k = 0; k < figuren; ++k) figur(k);
  Diagramm = fenster;
  fenster->FormPaint();
  fenster->leinwand();
  warter->warten();
}

// The same before each timed step, with the clock stopped.
void neu_vorbereiten(benchmark::State& state, long figuren) {
  state.PauseTiming();
  vorbereiten(figuren);
  state.ResumeTiming();
}

// The update cycle's picture: a new page, axes, labels, lines, shown.
void BM_Standarddiagramm_zeichnen_und_zeigen(benchmark::State& state) {
  vorbereiten(0);
  for (auto _ : state) {
    standarddiagramm_aufzeichnen();
    grafik_zeigen();
    bis_zum_bild(state);
  }
}
BENCHMARK(BM_Standarddiagramm_zeichnen_und_zeigen)->UseRealTime()->Unit(benchmark::kMicrosecond);

// Showing the default diagram from scratch (the exact replay of a repaint).
void BM_Standarddiagramm_zeigen(benchmark::State& state) {
  vorbereiten(0);
  for (auto _ : state) {
    fenster->FormPaint();
    fenster->leinwand();
    bis_zum_bild(state);
  }
}
BENCHMARK(BM_Standarddiagramm_zeigen)->UseRealTime()->Unit(benchmark::kMicrosecond);

// Iterations fixed per length: each one first records and replays the picture anew (not timed).
long wiederholungen(long figuren) { return figuren >= 100000 ? 5 : figuren >= 1000 ? 50 : 200; }

// One more figure and grafik_zeigen on a picture of state.range(0) figures.
void BM_Figur_dazu_zeigen(benchmark::State& state) {
  const long n = state.range(0);
  for (auto _ : state) {
    neu_vorbereiten(state, n);
    figur(n);
    grafik_zeigen();
    bis_zum_bild(state);
  }
  state.counters["Operationen"] = double(grafik.anzahl());
}
BENCHMARK(BM_Figur_dazu_zeigen)->Arg(10)->Iterations(wiederholungen(10))->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Figur_dazu_zeigen)
    ->Arg(1000)
    ->Iterations(wiederholungen(1000))
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Figur_dazu_zeigen)
    ->Arg(100000)
    ->Iterations(wiederholungen(100000))
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

// For contrast: the same with the exact full replay of a repaint.
void BM_Figur_dazu_voll_abspielen(benchmark::State& state) {
  const long n = state.range(0);
  for (auto _ : state) {
    neu_vorbereiten(state, n);
    figur(n);
    fenster->FormPaint();
    fenster->leinwand();
    bis_zum_bild(state);
  }
}
BENCHMARK(BM_Figur_dazu_voll_abspielen)
    ->Arg(10)
    ->Iterations(wiederholungen(10))
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Figur_dazu_voll_abspielen)
    ->Arg(1000)
    ->Iterations(wiederholungen(1000))
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Figur_dazu_voll_abspielen)
    ->Arg(100000)
    ->Iterations(wiederholungen(100000))
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// The default diagram with n hatched triangles over it, no two alike.
void verschiedene_dreiecke(long n) {
  defs_initialisieren();
  x_max = 1;
  p_max = 2.5L;
  standarddiagramm_aufzeichnen();
  Diagramm = nullptr;
  for (long i = 0; i < n; ++i) {
    const extended u = extended(i % 100) / 100, v = extended(i / 100) / 100;
    dreieck_schraffieren(Punkt{0, v}, Punkt{u, v}, Punkt{0, 2.5L * u}, i % 2 ? farbe::aqua : farbe::gruen);
  }
  Diagramm = fenster;
}

// The worst case of a replay: 10 000 hatched triangles, no two alike, replayed exactly (a repaint or
// the replay after a resize), to the frame; at 100 % and in the presentation at 150 %.
void BM_Verschiedene_Dreiecke_abspielen(benchmark::State& state) {
  fenster->praesentation_setzen(double(state.range(1)) / 100);
  verschiedene_dreiecke(state.range(0));
  for (auto _ : state) {
    fenster->FormPaint();
    fenster->leinwand();
    bis_zum_bild(state);
  }
  fenster->praesentation_setzen(1.0);
  // the replay starts with the resize event (off the user-interface thread): all of 250 ms are its own
  state.counters["Ziel_ms_hoechstens"] = 250;
}
BENCHMARK(BM_Verschiedene_Dreiecke_abspielen)
    ->Args({10000, 100})
    ->Args({10000, 150})
    ->ArgNames({"Dreiecke", "Zoom_Prozent"})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// The same on a screen of ratio 2, as on a HiDPI laptop: the window's 1200 x 1240 logical pixels are
// 2400 x 2480 device pixels, four times as many. A canvas of its own, replayed on this thread.
void BM_Verschiedene_Dreiecke_Verhaeltnis_2(benchmark::State& state) {
  verschiedene_dreiecke(state.range(0));
  Leinwand leinwand(grafik);
  leinwand.verhaeltnis_setzen(2.0);
  leinwand.zoom_setzen(double(state.range(1)) / 100);
  for (auto _ : state) {
    leinwand.neu_abspielen(QSize(1200, 1240));
    benchmark::DoNotOptimize(leinwand.bild().constBits());
  }
  state.counters["Ziel_ms_hoechstens"] = 250;
}
BENCHMARK(BM_Verschiedene_Dreiecke_Verhaeltnis_2)
    ->Args({10000, 100})
    ->Args({10000, 150})
    ->ArgNames({"Dreiecke", "Zoom_Prozent"})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// One more figure shown on two canvases of the same logical size (600 x 620), one at ratio 1 and one at
// ratio 2, in turn and in alternating order, each timed on its own: the quotient is measured in one run.
void BM_Figur_dazu_zeigen_Verhaeltnis_2_gegen_1(benchmark::State& state) {
  vorbereiten(state.range(0));
  const QSize logisch(600, 620);
  Leinwand eins(grafik), zwei(grafik);
  zwei.verhaeltnis_setzen(2.0);
  eins.nachziehen(logisch);
  zwei.nachziehen(logisch);
  using Uhr = std::chrono::steady_clock;
  std::chrono::duration<double, std::micro> zeit_eins{0}, zeit_zwei{0};
  long k = state.range(0);
  bool eins_zuerst = true;
  auto zeigen = [&](Leinwand& l, std::chrono::duration<double, std::micro>& summe) {
    const auto anfang = Uhr::now();
    l.nachziehen(logisch);
    benchmark::DoNotOptimize(l.bild().constBits());
    summe += Uhr::now() - anfang;
  };
  for (auto _ : state) {
    figur(k++);
    if (eins_zuerst) {
      zeigen(eins, zeit_eins);
      zeigen(zwei, zeit_zwei);
    } else {
      zeigen(zwei, zeit_zwei);
      zeigen(eins, zeit_eins);
    }
    eins_zuerst = !eins_zuerst;
  }
  const double n = double(state.iterations());
  state.counters["us_Verhaeltnis_1"] = zeit_eins.count() / n;
  state.counters["us_Verhaeltnis_2"] = zeit_zwei.count() / n;
  state.counters["Quotient"] = zeit_zwei.count() / zeit_eins.count();
  state.counters["Ziel_hoechstens"] = 4;
}
BENCHMARK(BM_Figur_dazu_zeigen_Verhaeltnis_2_gegen_1)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Switching the presentation rendering on (150 %) and off again for the default diagram in the large
// window: each switch replays the picture afresh; the time per switch against one 60 Hz frame.
void BM_Praesentation_umschalten(benchmark::State& state) {
  vorbereiten(0);
  bool an = false;
  for (auto _ : state) {
    an = !an;
    fenster->praesentation_setzen(an ? 1.5 : 1.0);
    benchmark::DoNotOptimize(fenster->leinwand().constBits());
  }
  fenster->praesentation_setzen(1.0);
  state.counters["Ziel_ms_hoechstens"] = 1000.0 / 60;
}
BENCHMARK(BM_Praesentation_umschalten)->Unit(benchmark::kMillisecond);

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
  Bildwarten bilder(&diagramm);
  warter = &bilder;
  benchmark::Initialize(&argc, argv);
  Sammler sammler;
  benchmark::RunSpecifiedBenchmarks(&sammler);
  const auto median = [&sammler](const std::string& name) { return quantil(sammler.zeiten.at(name), 0.5); };
  const std::string standard = "BM_Standarddiagramm_zeichnen_und_zeigen/real_time";
  if (sammler.hat(standard)) {
    std::printf("\n");
    for (const char* n : {"10", "1000", "100000"}) {
      const std::string name = std::string("BM_Figur_dazu_zeigen/") + n +
                               "/iterations:" + std::to_string(wiederholungen(std::stol(n))) + "/real_time";
      if (sammler.hat(name))
        std::printf("One more figure on %6s figures / default diagram: %5.2f (goal <= 2)\n", n,
                    median(name) / median(standard));
    }
  }
  benchmark::Shutdown();
  return 0;
}
