// A session in the program's windows as the start builds them: one more action after 10, 1 000 and
// 10 000 of its kind (a Cobweb period, a press of "Konsumentenrente", a press of "Nachfrage-Steuer"),
// timed from the click to the painted and flushed frame of the diagram window; and at each length a
// resize of that window: its first frame and the frame of the exact replay that follows once the size
// rests. Wall times (the replay runs partly on Qt's raster threads). A row times ten actions in turn,
// so the picture holds n to n + 9 actions before each.
// Goals: one more action flat in the length; the resize's first frame within 16 ms and its exact
// replay within 250 ms of the resize, at any length.
#include <QApplication>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <benchmark/benchmark.h>

#include <chrono>

#include "diagram/graf.h"
#include "eingabe/eingabe.h"
#include "model/defs.h"
#include "shell/Main.h"
#include "shell/start.h"
#include "bildwarten.h"
#include "stille_dialoge.h"

using namespace kalvo;

namespace {

enum Art { cobweb, rente, steuer };

Bildwarten* warter = nullptr;

bool bis_zum_bild() { return warter->warten(); }

void aktion(Art art) {
  switch (art) {
    case cobweb: Kalvo->schritt()->click(); break;
    case rente: Kalvo->krente_button()->click(); break;
    case steuer: Kalvo->nsteuer_button()->click(); break;
  }
}

// A new diagram on the action's page, then n actions.
void vorbereiten(Art art, long n) {
  Kalvo->Werte->setCurrentIndex(art == cobweb ? 1 : 2);
  QApplication::processEvents();
  if (art == cobweb) {
    Kalvo->Modell()->knopf(0)->click();
    Kalvo->neustart()->click();
  }
  aktualisieren();
  for (long i = 0; i < n; ++i) aktion(art);
  Diagramm->leinwand();
  Diagramm->update();
  bis_zum_bild();
}

void BM_Aktion_dazu(benchmark::State& state) {
  const Art art = Art(state.range(0));
  vorbereiten(art, state.range(1));
  for (auto _ : state) {
    aktion(art);
    if (!bis_zum_bild()) state.SkipWithError("no frame after the action");
  }
  state.counters["Operationen"] = double(grafik.anzahl());
}

// The window's edge moved by 40 pixels and back: the time to the first frame (manual time) and, as a
// counter, the time from the resize to the frame of the exact replay.
void BM_Groesse_aendern(benchmark::State& state) {
  const Art art = Art(state.range(0));
  vorbereiten(art, state.range(1));
  QWidget* rahmen = Diagramm->parentWidget();
  while (rahmen->parentWidget() != nullptr && qobject_cast<QMdiSubWindow*>(rahmen) == nullptr)
    rahmen = rahmen->parentWidget();
  const QSize gross(940, 900), klein(900, 860);
  bool breiter = true;
  double genau_summe = 0;
  using Uhr = std::chrono::steady_clock;
  for (auto _ : state) {
    const auto anfang = Uhr::now();
    rahmen->resize(breiter ? gross : klein);
    breiter = !breiter;
    if (!bis_zum_bild()) state.SkipWithError("no frame after the resize");
    state.SetIterationTime(std::chrono::duration<double>(Uhr::now() - anfang).count());
    // the exact replay comes with the next frame, unless the first one was exact already (waiting for
    // a frame that never comes would count the two seconds of its time-out)
    if (Diagramm->gestreckt()) bis_zum_bild();
    genau_summe += std::chrono::duration<double, std::milli>(Uhr::now() - anfang).count();
  }
  state.counters["ms_genau"] = genau_summe / double(state.iterations());
  state.counters["Ziel_ms_erstes_Bild"] = 16;
  state.counters["Ziel_ms_genau"] = 250;
  state.counters["Operationen"] = double(grafik.anzahl());
}

// The same in the presentation rendering (150 %): its antialiased figures blend into what lies beneath,
// so repetitions are replayed until one changes nothing.
void BM_Groesse_aendern_Praesentation(benchmark::State& state) {
  MainForm->Praesentation1->trigger();
  state.counters["Zoom"] = Kalvo->vergroesserung();
  BM_Groesse_aendern(state);
  MainForm->Praesentation1->trigger();
}

void laengen(benchmark::internal::Benchmark* b) {
  for (int art : {cobweb, rente, steuer})
    for (int n : {10, 1000, 10000}) b->Args({art, n});
  b->ArgNames({"Art", "vorher"});
}

BENCHMARK(BM_Aktion_dazu)->Apply(laengen)->Iterations(10)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Groesse_aendern)->Apply(laengen)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Groesse_aendern_Praesentation)
    ->Args({cobweb, 10000})
    ->Args({rente, 300})
    ->Args({rente, 1000})
    ->Args({rente, 10000})
    ->Args({steuer, 10000})
    ->ArgNames({"Art", "vorher"})
    ->Iterations(10)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  StilleDialoge still;
  dialoge_einsetzen(&still);
  defs_initialisieren();
  fenster_erzeugen();
  MainForm->resize(1400, 1100);
  MainForm->show();
  QApplication::processEvents();
  {
    Bildwarten bilder(Diagramm);
    warter = &bilder;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    std::printf("Art: 0 Cobweb period, 1 Konsumentenrente, 2 Nachfrage-Steuer\n");
    if (still.gezeigt != 0) std::printf("warning: %d dialogs were asked during the measurement\n", still.gezeigt);
    benchmark::Shutdown();
  }
  fenster_zerstoeren();
  dialoge_einsetzen(nullptr);
  return 0;
}
