#pragma once
// Numbers as the user sees and types them: independent of the regional settings, always with '.'.
#include <string>
#include <string_view>

#include "platform/kern/gleitkomma.h"

namespace kalvo {

// Display rule: fixed, precision 10 (at most 10 significant digits kept, further decimals '0'),
// `stellen` decimals, '.' always, no grouping; > 10 integer digits -> exponent form "1E99", "-1.5E15";
// a value that shows as zero has no minus sign.
std::string zahl_text(extended wert, int stellen);

// Strict parser: leading blanks, optional sign, digits with optional '.' and fraction, optional E/e exponent,
// end. Empty text, lone sign, anything else: false. Beyond extended range: false. Underflow: 0.
// On false `wert` is set to 0.
bool zahl_lesen(std::string_view text, extended& wert);

// The shortest text that zahl_lesen reads back as exactly `wert` (finite values only): "0.1", "-2",
// "1e+99", "0.33333333333333333334". For files, where the display's ten digits would lose bits.
std::string zahl_genau(extended wert);

}  // namespace kalvo
