// libFuzzer target: the bytes as a typed text, and their first ten as an extended value to show.
#include "tests/fuzz/zahlen_pruefen.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t n) {
  QString fehler = fuzz::text_pruefen(std::string_view(reinterpret_cast<const char*>(daten), n));
  if (fehler.isEmpty() && n >= 10) fehler = fuzz::anzeigen_pruefen(fuzz::als_extended(daten));
  if (!fehler.isEmpty()) {
    std::fprintf(stderr, "%s\n", qPrintable(fehler));
    std::abort();
  }
  return 0;
}
