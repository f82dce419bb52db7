// libFuzzer target: the bytes as a list of recording calls, the picture written and replayed.
#include "tests/fuzz/bild_pruefen.h"

#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  // fonts and painting need the application; no window is ever shown
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static QGuiApplication anwendung(*argc, *argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t n) {
  const QString fehler = fuzz::bild_pruefen(daten, n);
  if (!fehler.isEmpty()) {
    std::fprintf(stderr, "%s\n", qPrintable(fehler));
    std::abort();
  }
  return 0;
}
