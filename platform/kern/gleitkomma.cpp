#include "platform/kern/gleitkomma.h"

#include <cmath>

namespace kalvo {

Gleitkommafehler::Gleitkommafehler(Fehlerart art) : art_(art) {}

Fehlerart Gleitkommafehler::art() const noexcept { return art_; }

const char* Gleitkommafehler::what() const noexcept {
  switch (art_) {
    case Fehlerart::division_durch_null: return "Fließkommadivision durch Null";
    case Fehlerart::ueberlauf: return "Überlauf bei Fließkommaoperation";
    case Fehlerart::ungueltig: break;
  }
  return "Fehler bei Fließkommaoperation";
}

namespace {

// The result is inspected, not the FPU status flags: flags depend on what the optimiser keeps, the value
// does not. An infinite result of finite operands is the overflow; a NaN is the invalid operation.
extended pruefen(extended r, extended x, extended y) {
  if (std::isnan(r)) throw Gleitkommafehler(Fehlerart::ungueltig);
  if (std::isinf(r) && std::isfinite(x) && std::isfinite(y)) throw Gleitkommafehler(Fehlerart::ueberlauf);
  return r;
}

// Both conversions go through a whole extended value first, so the range test is exact.
int ganzzahl(extended ganz) {
  if (!(ganz >= -2147483648.0L && ganz <= 2147483647.0L)) throw Gleitkommafehler(Fehlerart::ungueltig);
  return static_cast<int>(ganz);
}

}  // namespace

extended plus(extended x, extended y) { return pruefen(x + y, x, y); }

extended minus(extended x, extended y) { return pruefen(x - y, x, y); }

extended mal(extended x, extended y) { return pruefen(x * y, x, y); }

extended geteilt(extended z, extended n) {
  if (n == 0) {
    if (z == 0 || std::isnan(z)) throw Gleitkommafehler(Fehlerart::ungueltig);
    throw Gleitkommafehler(Fehlerart::division_durch_null);
  }
  return pruefen(z / n, z, n);
}

int runden(extended v) {
  // rintl rounds in the current mode, which is round-to-nearest-even throughout the program.
  return ganzzahl(std::rint(v));
}

int abschneiden(extended v) { return ganzzahl(std::trunc(v)); }

}  // namespace kalvo
