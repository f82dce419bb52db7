#pragma once
// The rules a typed number passes before the program takes it: the strict number grammar, then the
// range of its box. The input pages and the lesson files both check through these, so a value a file
// may hold is exactly a value the user may type.
#include <algorithm>
#include <array>
#include <string_view>

#include "model/defs.h"

namespace kalvo {

struct Wertebereich {
  extended untergrenze, obergrenze;  // both inclusive
  const char* meldung;               // the warning of the box, also for a text that is no number
};

// "Wertebreich" in four of the texts is the program's own spelling, kept on purpose: the warnings are
// checked word for word.
namespace bereich {
inline constexpr Wertebereich a{0.0L, unendlich_menge, "Wertebereich: 0 <= a <= 1E99"};
inline constexpr Wertebereich b{0.0L, unendlich_menge, "Wertebreich: 0 <= b <= 1E99"};
inline constexpr Wertebereich c{0.0L, unendlich_menge, "Wertebreich: 0 <= c <= 1E99"};
inline constexpr Wertebereich d{-unendlich_menge, 0.0L, "Wertebreich: -1E99 <= d <= 0"};
inline constexpr Wertebereich startpreis{0.0L, unendlich_menge, "Wertebreich: 0 <= p <= 1E99"};
inline constexpr Wertebereich steuersatz{-unendlich_menge, unendlich_menge, "Wertebereich: -1E99 <= t <= 1E99"};
inline constexpr Wertebereich fixpreis{0.0L, unendlich_menge, "Wertebereich: 0 <= p <= 1E99"};
}  // namespace bereich

enum Wertfehler { wert_gueltig = 0, keine_zahl = 1, ausserhalb = 99 };

// The number in `text` goes into `ziel` at once (0 when it is none); the result says whether it is a
// number and inside [untergrenze, obergrenze]. Restoring the old value is the caller's business.
int wert_regel(std::string_view text, extended untergrenze, extended obergrenze, extended& ziel);
inline int wert_regel(std::string_view text, const Wertebereich& bereich, extended& ziel) {
  return wert_regel(text, bereich.untergrenze, bereich.obergrenze, ziel);
}

// A value the program computes for a box, held inside the box's range. The exact value lies inside, but
// the rounding of the largest term can carry the computed one past a bound (1E99 + 6E79, or -3E79 where
// a = 1E99 and c = 0), and out there the box, the input check and a lesson file refuse the program's own
// value.
inline extended in_den_bereich(extended wert, const Wertebereich& bereich) {
  return std::clamp(wert, bereich.untergrenze, bereich.obergrenze);
}

// The items of the two scale boxes; an item's position selects its axis end, item 0 the automatic one.
inline constexpr int skalen_anzahl = 12;
inline constexpr std::array<const char*, skalen_anzahl> skalen_texte = {"auto", "0.01", "0.05", "0.1", "0.5", "1",
                                                                        "2",    "5",    "10",   "50",  "100", "1000"};
inline constexpr std::array<extended, skalen_anzahl> skalen_werte = {0.0L, 0.01L, 0.05L, 0.1L,  0.5L,   1.0L,
                                                                     2.0L, 5.0L,  10.0L, 50.0L, 100.0L, 1000.0L};

}  // namespace kalvo
