/*
 * Judges whether an adjustment rule closes the gap to the equilibrium, and keeps the path of
 * periods since the last reset with its texts for tables and CSV. A new row goes through
 * aufnehmen(), which stores a snapshot of the global market, widens the extremes, counts calm
 * periods and feeds the chart columns. Reading works from that snapshot, so later changes of the
 * market leave the recorded one as it was. Numbers that are not finite end as words or empty
 * cells.
 */
#include "model/anpassung.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "model/oekonom.h"
#include "platform/kern/zahlen.h"

namespace kalvo {

namespace {

std::string anzeige(extended v) { return zahl_text(v, nachkommastellen(v)); }

// The equilibrium without the checked division: with b = d there is none, and the gaps show no number.
Umfeld umfeld_jetzt() {
  Umfeld u{a, b, c, d, alpha, 0, 0};
  if (b == d) {
    // NaN carries the missing equilibrium through the rows: nahe() is false for it, so no period
    // counts as calm, and zelle() turns the gaps into empty cells.
    u.gg_menge = u.gg_preis = std::numeric_limits<extended>::quiet_NaN();
    return u;
  }
  // Supply a + b x equals demand c + d x at this quantity: a = 1, b = 1, c = 7, d = -1 gives x =
  // (1 - 7) / (-1 - 1) = 3 and p = 1 + 1 * 3 = 4.
  u.gg_menge = (a - c) / (d - b);
  u.gg_preis = a + b * u.gg_menge;
  return u;
}

// The equilibrium is left out because it follows from the other values; as NaN it would also
// differ from itself, and with b = d every row would store a market of its own.
bool gleiches_umfeld(const Umfeld& x, const Umfeld& y) {
  return x.a == y.a && x.b == y.b && x.c == y.c && x.d == y.d && x.alpha == y.alpha;
}

bool nahe(extended wert, extended gleichgewicht) {
  const extended massstab = gleichgewicht == 0 ? 1 : std::fabs(gleichgewicht);
  return std::fabs(wert - gleichgewicht) <= 1E-6L * massstab;
}

}  // namespace

// The flags are asked in a fixed order and the first one set wins; Cobweb is the answer when none
// of the three is set.
Anpassungsmodell gewaehltes_modell() {
  if (modell_marshall) return Anpassungsmodell::marshall;
  if (modell_walras) return Anpassungsmodell::walras;
  if (modell_walras_proz) return Anpassungsmodell::walras_proz;
  return Anpassungsmodell::cobweb;
}

const char* modell_name(Anpassungsmodell m) {
  switch (m) {
    case Anpassungsmodell::cobweb: return "Cobweb";
    case Anpassungsmodell::marshall: return "Marshall";
    case Anpassungsmodell::walras: return "Walras";
    case Anpassungsmodell::walras_proz: return "Walras-%";
  }
  return "";
}

bool preis_regel(Anpassungsmodell m) { return m == Anpassungsmodell::walras || m == Anpassungsmodell::walras_proz; }

// The intercepts matter only for Walras in percent, where the equilibrium price scales the factor.
// The early returns keep zero divisors out of the switch; Marshall divides by no slope and so gets
// a factor even when one is 0.
Stabilitaet stabilitaet(Anpassungsmodell m, extended sa, extended sb, extended nc, extended nd, extended al) {
  Stabilitaet s;
  if (sb == nd) return s;  // parallel or equal lines: no single equilibrium to move towards
  const bool walras_art = preis_regel(m);
  // A horizontal line has an unbounded quantity (1E99): the rules that ask for a quantity at a price
  // jump there instead of moving by a factor.
  if ((m == Anpassungsmodell::cobweb || walras_art) && sb == 0) {
    s.urteil = Urteil::waagerecht;
    return s;
  }
  if (walras_art && nd == 0) {
    s.urteil = Urteil::waagerecht;
    s.steigung = 'd';
    return s;
  }
  switch (m) {
    // With b = 0.5 and d = -1 the factor is -2: a gap of 1 becomes -2, then 4, so it diverges
    // oscillating. d = 0 gives factor 0, the equilibrium in one step.
    case Anpassungsmodell::cobweb: s.faktor = nd / sb; break;
    case Anpassungsmodell::marshall: s.faktor = 1 + al * (nd - sb); break;
    case Anpassungsmodell::walras: s.faktor = 1 + al * (1 / nd - 1 / sb); break;
    case Anpassungsmodell::walras_proz: {
      const extended x_gg = (sa - nc) / (nd - sb);
      const extended p_gg = sa + sb * x_gg;
      s.faktor = 1 + al * p_gg * (1 / nd - 1 / sb);
      s.nur_nahe = true;
      break;
    }
  }
  const extended f = s.faktor;
  // NaN has to be caught first: each comparison below is false for it, and it would end as
  // divergiert_oszillierend.
  if (std::isnan(f))
    s.urteil = Urteil::unbestimmt;
  else if (f == 0)
    s.urteil = Urteil::in_einem_schritt;
  else if (f == 1)
    s.urteil = Urteil::stillstand;
  else if (f == -1)
    s.urteil = Urteil::dauerschwingung;
  else if (std::fabs(f) < 1)
    s.urteil = f > 0 ? Urteil::konvergiert_monoton : Urteil::konvergiert_oszillierend;
  else
    s.urteil = f > 0 ? Urteil::divergiert_monoton : Urteil::divergiert_oszillierend;
  return s;
}

Stabilitaet stabilitaet() { return stabilitaet(gewaehltes_modell(), a, b, c, d, alpha); }

std::string urteil_text(const Stabilitaet& s) {
  switch (s.urteil) {
    case Urteil::kein_gleichgewicht: return "b = d: die Geraden sind parallel, kein Gleichgewicht";
    case Urteil::waagerecht:
      return s.steigung == 'd' ? "d = 0: waagerechte Nachfrage, unbegrenzte Menge, kein Faktor"
                               : "b = 0: waagerechtes Angebot, unbegrenzte Menge, kein Faktor";
    case Urteil::unbestimmt: return "kein Faktor: er liegt außerhalb des Zahlbereichs";
    default: break;
  }
  std::string wort;
  switch (s.urteil) {
    case Urteil::konvergiert_monoton: wort = "konvergiert monoton"; break;
    case Urteil::konvergiert_oszillierend: wort = "konvergiert oszillierend"; break;
    case Urteil::in_einem_schritt: wort = "im nächsten Schritt im Gleichgewicht"; break;
    case Urteil::dauerschwingung: wort = "Dauerschwingung"; break;
    case Urteil::stillstand: wort = "keine Anpassung, der Abstand bleibt"; break;
    case Urteil::divergiert_monoton: wort = "divergiert monoton"; break;
    default: wort = "divergiert oszillierend"; break;
  }
  // An infinite factor still has a sign and a verdict, so only its number is replaced by words.
  // NaN does not get here: stabilitaet() gives it the verdict unbestimmt, which returned above.
  const std::string zahl = std::isinf(s.faktor) ? (s.faktor < 0 ? "unter -1E4932" : "über 1E4932") : anzeige(s.faktor);
  std::string text = "Faktor " + zahl + ": " + wort;
  if (s.nur_nahe) text += ", nur in der Nähe des Gleichgewichts";
  return text;
}

Verdichtung::Verdichtung(std::size_t hoechstens) : hoechstens_(std::max<std::size_t>(hoechstens, 2)) {
  saeulen_.reserve(hoechstens_);
}

void Verdichtung::leeren() {
  saeulen_.clear();
  breite_ = 1;
  in_letzter_ = 0;
}

void Verdichtung::hinzufuegen(int t, extended preis, extended menge) {
  if (!saeulen_.empty() && in_letzter_ < breite_) {
    Saeule& s = saeulen_.back();
    s.t_letzt = t;
    s.p_letzt = preis;
    s.x_letzt = menge;
    s.p_min = std::min(s.p_min, preis);
    s.p_max = std::max(s.p_max, preis);
    s.x_min = std::min(s.x_min, menge);
    s.x_max = std::max(s.x_max, menge);
    ++in_letzter_;
    return;
  }
  // With a maximum of 4 and width 1, periods 0 to 3 fill the list; period 4 merges them to 0-1 and
  // 2-3, sets the width to 2 and opens a third column.
  if (saeulen_.size() == hoechstens_) {
    // Pairs merge into one column of twice the width; an odd last column stays as it is, half full.
    std::size_t ziel = 0;
    // Merging in place works because ziel never runs ahead of i: each pair is read before its
    // slots are written over.
    for (std::size_t i = 0; i < saeulen_.size(); i += 2, ++ziel) {
      Saeule s = saeulen_[i];
      if (i + 1 < saeulen_.size()) {
        const Saeule& n = saeulen_[i + 1];
        s.t_letzt = n.t_letzt;
        s.p_letzt = n.p_letzt;
        s.x_letzt = n.x_letzt;
        s.p_min = std::min(s.p_min, n.p_min);
        s.p_max = std::max(s.p_max, n.p_max);
        s.x_min = std::min(s.x_min, n.x_min);
        s.x_max = std::max(s.x_max, n.x_max);
      }
      saeulen_[ziel] = s;
    }
    // Must be read before the resize. Five columns of width 2 become three of width 4, the last
    // holding 2 periods, so in_letzter_ is half the new width and the period at hand joins that
    // column through one further call.
    const bool ungerade = saeulen_.size() % 2 == 1;
    saeulen_.resize(ziel);
    breite_ *= 2;
    in_letzter_ = ungerade ? breite_ / 2 : breite_;
    if (in_letzter_ < breite_) {
      hinzufuegen(t, preis, menge);
      return;
    }
  }
  saeulen_.push_back(Saeule{t, t, preis, preis, preis, preis, menge, menge, menge, menge});
  in_letzter_ = 1;
}

// The extremes need no clearing, since aufnehmen() sets them afresh when perioden_ is empty. The
// raised generation_ tells a new path from a longer one even when the row counts are equal.
void Verlauf::neu(int t, extended preis, extended menge, Anpassungsmodell m, std::uint8_t warnungen) {
  perioden_.clear();
  umfelder_.clear();
  verdichtung_.leeren();
  ruhig_ = 0;
  ++generation_;
  aufnehmen(t, preis, menge, m, warnungen);
}

void Verlauf::anhaengen(int t, extended preis, extended menge, Anpassungsmodell m, std::uint8_t warnungen) {
  aufnehmen(t, preis, menge, m, warnungen);
}

void Verlauf::aufnehmen(int t, extended preis, extended menge, Anpassungsmodell m, std::uint8_t warnungen) {
  const Umfeld u = umfeld_jetzt();
  // Rows under an unchanged market share one entry; only the last is compared, so going back to an
  // earlier market adds it again. The push must precede the row, whose index points at the last
  // entry.
  if (umfelder_.empty() || !gleiches_umfeld(umfelder_.back(), u)) umfelder_.push_back(u);
  if (perioden_.empty()) {
    p_min_ = p_max_ = preis;
    x_min_ = x_max_ = menge;
  } else {
    p_min_ = std::min(p_min_, preis);
    p_max_ = std::max(p_max_, preis);
    x_min_ = std::min(x_min_, menge);
    x_max_ = std::max(x_max_, menge);
  }
  perioden_.push_back(Periode{preis, menge, t, std::uint32_t(umfelder_.size() - 1), m, warnungen});
  ruhig_ = nahe(preis, u.gg_preis) && nahe(menge, u.gg_menge) ? ruhig_ + 1 : 0;
  verdichtung_.hinzufuegen(t, preis, menge);
}

std::size_t Verlauf::speicherbedarf() const {
  return perioden_.capacity() * sizeof(Periode) + umfelder_.capacity() * sizeof(Umfeld) +
         verdichtung_.saeulen().capacity() * sizeof(Verdichtung::Saeule);
}

bool Verlauf::mengenspalten() const {
  return preis_regel(perioden_.empty() ? gewaehltes_modell() : perioden_.back().modell);
}

std::string Verlauf::titel(Spalte s) const {
  const bool mengen = mengenspalten();
  switch (s) {
    case Spalte::t: return "t";
    case Spalte::preis: return "Preis";
    case Spalte::menge: return "Menge";
    case Spalte::nachfrage: return mengen ? "Nachfragemenge" : "Nachfragepreis";
    case Spalte::angebot: return mengen ? "Angebotsmenge" : "Angebotspreis";
    case Spalte::abstand_preis: return "p - p*";
    case Spalte::abstand_menge: return "x - x*";
    case Spalte::modell: return "Modell";
    case Spalte::alpha: return "alpha";
    case Spalte::warnung: return "Warnung";
  }
  return "";
}

extended Verlauf::wert(std::size_t zeile, Spalte s) const {
  const Periode& p = perioden_[zeile];
  const Umfeld& u = umfeld(p);
  // The market functions of the row's own market, without the checked operations and without the
  // 1E99 of a zero slope being needed: a zero slope gives the unbounded quantity as the rules do.
  const auto menge_zu = [](extended preis, extended achse, extended steigung) {
    return steigung == 0 ? unendlich_menge : (preis - achse) / steigung;
  };
  // The kind of the two market columns follows the last row, not this one, so that a column agrees
  // with its header even if the model changed along the path.
  const bool mengen = mengenspalten();
  switch (s) {
    case Spalte::t: return p.t;
    case Spalte::preis: return p.preis;
    case Spalte::menge: return p.menge;
    case Spalte::nachfrage: return mengen ? menge_zu(p.preis, u.c, u.d) : u.c + u.d * p.menge;
    case Spalte::angebot: return mengen ? menge_zu(p.preis, u.a, u.b) : u.a + u.b * p.menge;
    case Spalte::abstand_preis: return p.preis - u.gg_preis;
    case Spalte::abstand_menge: return p.menge - u.gg_menge;
    case Spalte::alpha: return u.alpha;
    default: return 0;
  }
}

std::string Verlauf::zelle(std::size_t zeile, Spalte s) const {
  const Periode& p = perioden_[zeile];
  switch (s) {
    case Spalte::t: return std::to_string(p.t);
    case Spalte::modell: return modell_name(p.modell);
    case Spalte::warnung: return warnungstext(p.warnungen);
    case Spalte::alpha:
      // Cobweb does not use alpha: an empty cell rather than a number that played no part.
      if (p.modell == Anpassungsmodell::cobweb) return "";
      break;
    default: break;
  }
  const extended w = wert(zeile, s);
  return std::isfinite(w) ? anzeige(w) : "";
}

// Each line ends with zeilenende, the last included, and rows keep the order given; with no rows
// only the header comes out.
std::string Verlauf::text(const std::vector<std::size_t>& zeilen, char trenner, const char* zeilenende) const {
  std::string t;
  for (int s = 0; s < spaltenzahl; ++s) {
    if (s > 0) t += trenner;
    t += titel(Spalte(s));
  }
  t += zeilenende;
  for (std::size_t z : zeilen) {
    for (int s = 0; s < spaltenzahl; ++s) {
      if (s > 0) t += trenner;
      t += zelle(z, Spalte(s));
    }
    t += zeilenende;
  }
  return t;
}

std::string Verlauf::csv() const {
  std::vector<std::size_t> alle(perioden_.size());
  for (std::size_t i = 0; i < alle.size(); ++i) alle[i] = i;
  return text(alle, ',', "\r\n");
}

std::uint8_t warnungen_jetzt() {
  return std::uint8_t((menge_negativ ? warnung::menge_negativ : 0) | (preis_negativ ? warnung::preis_negativ : 0));
}

std::string warnungstext(std::uint8_t warnungen) {
  std::string t;
  if (warnungen & warnung::menge_negativ) t = "Negative Menge!";
  if (warnungen & warnung::preis_negativ) t += t.empty() ? "Negativer Preis!" : " Negativer Preis!";
  return t;
}

}  // namespace kalvo
