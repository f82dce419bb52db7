#pragma once
// The adjustment process seen as a whole: how the gap to the equilibrium changes per period under each
// rule (the stability factor and its verdict), and the path of periods since the last reset with what
// the lab window shows of every period. Plain C++, no Qt, no checked arithmetic: showing a verdict or a
// table cell must never stop the user's action with a fault; a value beyond the number range is said in
// words in the verdict and left empty in the table.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "model/defs.h"

namespace kalvo {

enum class Anpassungsmodell : std::uint8_t { cobweb, marshall, walras, walras_proz };

Anpassungsmodell gewaehltes_modell();         // from the model flags of defs
const char* modell_name(Anpassungsmodell m);  // "Cobweb", "Marshall", "Walras", "Walras-%"
bool preis_regel(Anpassungsmodell m);         // true for the Walras rules, which move the price

enum class Urteil {
  konvergiert_monoton,
  konvergiert_oszillierend,
  in_einem_schritt,  // factor 0
  dauerschwingung,   // factor -1
  stillstand,        // factor 1: the gap stays as it is
  divergiert_monoton,
  divergiert_oszillierend,
  kein_gleichgewicht,  // b = d
  waagerecht,          // a zero slope makes the rule jump to the unbounded quantity
  unbestimmt,          // the factor lies beyond the number range (or is undefined there)
};

struct Stabilitaet {
  Urteil urteil = Urteil::kein_gleichgewicht;
  extended faktor = 0;    // the gap's change per period; only for the verdicts that rest on it
  bool nur_nahe = false;  // Walras in percent: the factor holds near the equilibrium only
  char steigung = 'b';    // Urteil::waagerecht: the slope that is 0
};

// The factor of the linear rules: Cobweb d/b, Marshall 1 + alpha (d - b), Walras 1 + alpha (1/d - 1/b),
// Walras in percent near the equilibrium 1 + alpha p* (1/d - 1/b).
Stabilitaet stabilitaet(Anpassungsmodell m, extended a, extended b, extended c, extended d, extended alpha);
Stabilitaet stabilitaet();  // of the chosen model, market and alpha
// "Faktor -2.000: divergiert oszillierend", the factor by the number display rule.
std::string urteil_text(const Stabilitaet& s);

// The market and alpha a period ran under.
struct Umfeld {
  extended a = 0, b = 0, c = 0, d = 0, alpha = 0;
  extended gg_preis = 0, gg_menge = 0;
};

namespace warnung {
inline constexpr std::uint8_t menge_negativ = 1;
inline constexpr std::uint8_t preis_negativ = 2;
}  // namespace warnung

struct Periode {
  extended preis = 0, menge = 0;
  int t = 0;
  std::uint32_t umfeld = 0;  // index into the path's list of markets
  Anpassungsmodell modell = Anpassungsmodell::cobweb;
  std::uint8_t warnungen = 0;  // warnung::menge_negativ | warnung::preis_negativ
};

enum class Spalte { t, preis, menge, nachfrage, angebot, abstand_preis, abstand_menge, modell, alpha, warnung };
inline constexpr int spaltenzahl = 10;

// Periods merged into columns of a chart: each column covers `breite()` periods with their range and their
// first and last values. When the columns would pass their maximum, neighbours merge in pairs, so one more
// period costs the same however long the path is.
class Verdichtung {
 public:
  struct Saeule {
    int t_erst = 0, t_letzt = 0;
    extended p_erst = 0, p_letzt = 0, p_min = 0, p_max = 0;
    extended x_erst = 0, x_letzt = 0, x_min = 0, x_max = 0;
  };
  explicit Verdichtung(std::size_t hoechstens = 500);
  void leeren();
  void hinzufuegen(int t, extended preis, extended menge);
  const std::vector<Saeule>& saeulen() const { return saeulen_; }
  std::size_t breite() const { return breite_; }  // periods per column

 private:
  std::size_t hoechstens_;
  std::size_t breite_ = 1;
  std::size_t in_letzter_ = 0;  // periods in the last column
  std::vector<Saeule> saeulen_;
};

// The path of periods since the last reset: row 0 is the start state, every step adds one row.
class Verlauf {
 public:
  // Starts a new path with the start state as its first row (the reset).
  void neu(int t, extended preis, extended menge, Anpassungsmodell m, std::uint8_t warnungen);
  // One more period under the model, market and alpha in force now.
  void anhaengen(int t, extended preis, extended menge, Anpassungsmodell m, std::uint8_t warnungen);

  std::size_t anzahl() const { return perioden_.size(); }
  const Periode& periode(std::size_t i) const { return perioden_[i]; }
  const Umfeld& umfeld(const Periode& p) const { return umfelder_[p.umfeld]; }
  std::uint64_t generation() const { return generation_; }  // changes with every reset
  // The number of last periods in a row whose price and quantity lie within 1E-6 relative of the
  // equilibrium they ran under (absolute 1E-6 for an equilibrium value of 0).
  int ruhig_seit() const { return ruhig_; }
  extended p_kleinster() const { return p_min_; }
  extended p_groesster() const { return p_max_; }
  extended x_kleinster() const { return x_min_; }
  extended x_groesster() const { return x_max_; }
  const Verdichtung& verdichtung() const { return verdichtung_; }
  std::size_t speicherbedarf() const;  // bytes held by the rows, markets and chart columns

  // The columns "Nachfrage..." and "Angebot..." hold prices at the row's quantity, or for the Walras
  // rules quantities at its price; the header follows the model of the last row.
  bool mengenspalten() const;
  std::string titel(Spalte s) const;
  extended wert(std::size_t zeile, Spalte s) const;      // the number behind a numeric cell
  std::string zelle(std::size_t zeile, Spalte s) const;  // by the number display rule; empty for no number
  // A header line and the given rows, fields joined by `trenner`. No text of a cell holds a separator,
  // a quote or a line break, so no field needs quoting.
  std::string text(const std::vector<std::size_t>& zeilen, char trenner, const char* zeilenende) const;
  std::string csv() const;  // every row

 private:
  void aufnehmen(int t, extended preis, extended menge, Anpassungsmodell m, std::uint8_t warnungen);

  std::vector<Periode> perioden_;
  std::vector<Umfeld> umfelder_;
  std::uint64_t generation_ = 0;
  int ruhig_ = 0;
  extended p_min_ = 0, p_max_ = 0, x_min_ = 0, x_max_ = 0;
  // At most 250 columns, about two pixels each across the chart's plot: a long path still reads as a band,
  // and drawing it costs little more than drawing a short one.
  Verdichtung verdichtung_{250};
};

inline Verlauf anpassungsverlauf;  // the one path of the program

// The warning flags of defs as row bits (read before meldung_bilden resets them).
std::uint8_t warnungen_jetzt();
// "Negative Menge!" / "Negativer Preis!" (both, joined by a blank, when both flags are set).
std::string warnungstext(std::uint8_t warnungen);

}  // namespace kalvo
