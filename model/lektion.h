#pragma once
// A lesson: the market and the page settings a teacher prepares, as one plain value. A lesson file is
// read into its entries (key -> text) first; lektion_pruefen checks every entry by the rule of the box
// it fills and builds the lesson only when all of them pass, so a refused file changes nothing.
#include <map>
#include <optional>
#include <string>

#include "model/defs.h"

namespace kalvo {

inline constexpr int lektion_formatversion = 1;

// A scale box: one of its items (0 = "auto"), or a typed number (eintrag -1).
struct Skalenwahl {
  int eintrag = 0;
  extended wert = 0;
  bool operator==(const Skalenwahl&) const = default;
};

enum class Fixpreisart { mindestpreis, hoechstpreis, eingegeben };

struct Lektion {
  std::string titel;
  extended a = vorgabe::a, b = vorgabe::b, c = vorgabe::c, d = vorgabe::d;
  Skalenwahl preisachse, mengenachse;
  bool gitter = false;
  int modell = 0;  // the order of the model choice: Cobweb, Marshall, Walras, Walras in percent
  extended alpha = vorgabe::alpha;
  std::optional<extended> startpreis;  // none: the automatic start price
  std::optional<extended> steuersatz;  // none: the automatic tax rate
  bool angebotssteuer = false;         // the sellers pay the tax, else the buyers
  bool elast_angebot = false;          // the elasticity of the supply line, else of the demand line
  extended elast_menge = 0;
  Fixpreisart fixpreisart = Fixpreisart::mindestpreis;
  extended fixpreis = 0;  // only with Fixpreisart::eingegeben
  int seite = 0;          // the page shown, in the order of the tabs

  bool operator==(const Lektion&) const = default;
};

// The lesson as one changed value would count: everything but the page shown and the title.
bool gleiche_werte(const Lektion& x, const Lektion& y);

using Lektionseintraege = std::map<std::string, std::string>;

struct Lektionsfehler {
  std::string schluessel;  // empty when the file as a whole is at fault
  std::string grund;
};

// Every entry the file format has, with its text; numbers in the exact form of zahl_genau.
Lektionseintraege lektion_eintraege(const Lektion& l);

// Checks every entry and fills `ergebnis` only when all pass; otherwise the first fault in the order
// of the format (unknown keys are no fault: a later program may add some within the same version).
std::optional<Lektionsfehler> lektion_pruefen(const Lektionseintraege& eintraege, Lektion& ergebnis);

}  // namespace kalvo
