#pragma once
// The program's number type and its arithmetic faults. The market arithmetic runs in 80-bit extended
// precision, and a division by zero, an overflow or an invalid operation must stop the running handler
// with the message the user knows; the checked operations below raise that fault at the faulting step.
#include <exception>
#include <limits>

namespace kalvo {

using extended = long double;
static_assert(std::numeric_limits<extended>::digits == 64, "extended needs the 80-bit format (64-bit mantissa)");

enum class Fehlerart { division_durch_null, ueberlauf, ungueltig };

class Gleitkommafehler : public std::exception {
 public:
  explicit Gleitkommafehler(Fehlerart art);
  Fehlerart art() const noexcept;
  // UTF-8, no full stop: "Fließkommadivision durch Null" | "Überlauf bei Fließkommaoperation" |
  // "Fehler bei Fließkommaoperation"
  const char* what() const noexcept override;

 private:
  Fehlerart art_;
};

// Checked operations: each raises Gleitkommafehler at the faulting step.
// geteilt: divisor 0 -> division_durch_null, 0/0 -> ungueltig; any result inf from finite operands -> ueberlauf;
// NaN result -> ungueltig. Underflow/inexact are no errors.
extended plus(extended x, extended y);
extended minus(extended x, extended y);
extended mal(extended x, extended y);
extended geteilt(extended z, extended n);
int runden(extended v);       // nearest, half to even; outside int32 -> ungueltig
int abschneiden(extended v);  // toward zero; outside int32 -> ungueltig

}  // namespace kalvo
