// Exercises: a new task with its worked solution (the generator, the solution's steps, and the solution
// diagram recorded into the exercise's picture), per topic at the examination level, the largest task of
// each; and the two-page PDF of task and solution sheet. Targets: under 1 ms for a task, under 100 ms for
// the PDF.
#include <QApplication>
#include <benchmark/benchmark.h>

#include "model/aufgaben.h"
#include "uebung/aufgabenbild.h"
#include "uebung/blatt.h"

using namespace kalvo;

namespace {

void BM_Aufgabe_mit_Loesung(benchmark::State& state) {
  const Thema thema = Thema(state.range(0));
  Bild bild = aufgabenbild_anlegen();
  std::uint32_t lauf = 1;
  for (auto _ : state) {
    const Aufgabe auf = aufgabe_erzeugen(aufgabennummer(thema, Stufe::pruefung, lauf++));
    aufgabenbild_zeichnen(bild, auf, Bildinhalt::loesung);
    benchmark::DoNotOptimize(bild.anzahl());
  }
}
BENCHMARK(BM_Aufgabe_mit_Loesung)->DenseRange(0, themen_anzahl - 1)->Unit(benchmark::kMicrosecond);

// Only the generator and the solution's numbers and texts, for comparison with the drawing.
void BM_Aufgabe_ohne_Bild(benchmark::State& state) {
  std::uint32_t lauf = 1;
  for (auto _ : state) {
    const Aufgabe auf = aufgabe_erzeugen(aufgabennummer(Thema(state.range(0)), Stufe::pruefung, lauf++));
    benchmark::DoNotOptimize(auf.loesung.data());
  }
}
BENCHMARK(BM_Aufgabe_ohne_Bild)->DenseRange(0, themen_anzahl - 1)->Unit(benchmark::kMicrosecond);

void BM_PDF_zwei_Seiten(benchmark::State& state) {
  const Aufgabe auf = aufgabe_erzeugen(aufgabennummer(Thema::steuer, Stufe::pruefung, 1));
  std::size_t groesse = 0;
  for (auto _ : state) {
    const QByteArray pdf = aufgabe_pdf(auf, true);
    groesse = std::size_t(pdf.size());
    benchmark::DoNotOptimize(pdf.constData());
  }
  state.counters["Bytes"] = double(groesse);
}
BENCHMARK(BM_PDF_zwei_Seiten)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
