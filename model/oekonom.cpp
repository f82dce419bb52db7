#include "model/oekonom.h"

#include <cmath>
#include <string>

#include "platform/kern/gleitkomma.h"
#include "platform/kern/zahlen.h"

namespace kalvo {

// Every step that can fault goes through the checked operations, one statement per step, so that the
// fault comes from the step the formula names and nothing after it has happened yet.

extended minimum(extended x, extended y) { return y <= x ? y : x; }

extended angebot_p(extended x) { return plus(mal(b, x), a); }

extended nachfrage_p(extended x) { return plus(mal(d, x), c); }

extended angebot_x(extended p) {
  if (b == 0) return unendlich_menge;
  return geteilt(minus(p, a), b);
}

extended nachfrage_x(extended p) {
  if (d == 0) return unendlich_menge;
  return geteilt(minus(p, c), d);
}

extended handelsmenge(extended p) {
  angebotsmenge = angebot_x(p);
  nachfragemenge = nachfrage_x(p);
  const extended m = minimum(angebotsmenge, nachfragemenge);
  menge_negativ = m < 0;
  return m;
}

namespace {

extended schnittmenge(extended sa, extended sb, extended nc, extended nd) {
  const extended zaehler = minus(sa, nc);
  const extended nenner = minus(nd, sb);
  return geteilt(zaehler, nenner);
}

}  // namespace

extended gg_menge_aus(extended sa, extended sb, extended nc, extended nd) {
  const extended x = schnittmenge(sa, sb, nc, nd);
  menge_negativ = x < 0;
  return x;
}

extended gg_preis_aus(extended sa, extended sb, extended nc, extended nd) {
  const extended x = schnittmenge(sa, sb, nc, nd);
  const extended p = plus(mal(x, sb), sa);
  preis_negativ = p < 0;
  return p;
}

void meldung_bilden(std::string& text) {
  text.clear();
  if (menge_negativ) text = "Negative Menge!";
  // The price warning replaces the quantity warning: only one text is shown.
  if (preis_negativ) text = "Negativer Preis!";
  menge_negativ = false;
  preis_negativ = false;
}

int nachkommastellen(extended v) {
  const extended m = std::fabs(v);
  int stellen = 6;
  if (m > 0.0101L) stellen = 5;
  if (m > 0.101L) stellen = 4;
  if (m > 1.01L) stellen = 3;
  if (m > 10.01L) stellen = 2;
  if (m > 100.01L) stellen = 1;
  if (m > 1000.01L) stellen = 0;
  return stellen;
}

namespace {

// The triangle between an axis intercept, the equilibrium price on the price axis and the equilibrium point;
// a negative equilibrium price or quantity is clamped to 0 right where it is computed.
void rentendreieck(extended achsenpunkt, Punkt& p1, Punkt& p2, Punkt& p3) {
  p1.x = 0;
  p1.p = achsenpunkt;
  p2.x = 0;
  p2.p = gg_preis_aus(a, b, c, d);
  if (p2.p < 0) p2.p = 0;
  p3.x = gg_menge_aus(a, b, c, d);
  if (p3.x < 0) p3.x = 0;
  p3.p = gg_preis_aus(a, b, c, d);
  if (p3.p < 0) p3.p = 0;
}

}  // namespace

void konsumentenrente_flaeche(Punkt& p1, Punkt& p2, Punkt& p3) {
  rentendreieck(c, p1, p2, p3);
  konsumentenrente = mal(mal(minus(c, p2.p), p3.x), 0.5L);
  if (konsumentenrente < 0) konsumentenrente = 0;
}

void produzentenrente_flaeche(Punkt& p1, Punkt& p2, Punkt& p3) {
  rentendreieck(a, p1, p2, p3);
  produzentenrente = mal(mal(minus(p2.p, a), p3.x), 0.5L);
  if (produzentenrente < 0) produzentenrente = 0;
}

extended allokationsverlust_aus() { return mal(mal(minus(gg_menge, steuer_menge), steuersatz), 0.5L); }

extended inzidenz_aus() {
  if (angebotssteuer) return mal(geteilt(minus(steuer_preis, gg_preis), steuersatz), 100);
  const extended verkaeuferanteil = mal(geteilt(minus(gg_preis, steuer_preis), steuersatz), 100);
  return minus(100, verkaeuferanteil);
}

// Both surpluses under the tax take the supply line raised by the tax: the buyers' gross price and the
// traded quantity are the same whichever side the tax is levied on.
extended kr_nach_steuer_aus() {
  const extended pb = gg_preis_aus(plus(a, steuersatz), b, c, d);
  return mal(mal(minus(c, pb), steuer_menge), 0.5L);
}

extended pr_nach_steuer_aus() {
  const extended pb = gg_preis_aus(plus(a, steuersatz), b, c, d);
  const extended netto = minus(pb, steuersatz);
  return mal(mal(minus(netto, a), steuer_menge), 0.5L);
}

namespace {

// The new process state and its two warning flags, common to all four rules.
void zustand_setzen(const Punkt& ende) {
  preis = ende.p;
  menge = ende.x;
  menge_negativ = menge < 0;
  preis_negativ = preis < 0;
}

}  // namespace

Schritt schritt_cobweb(extended p, extended x) {
  Schritt s;
  s.von = {x, p};
  s.ueber.p = nachfrage_p(x);
  s.ueber.x = x;
  s.nach.p = s.ueber.p;
  s.nach.x = angebot_x(s.nach.p);
  zustand_setzen(s.nach);
  return s;
}

Schritt schritt_marshall(extended p, extended x) {
  Schritt s;
  s.von = {x, p};
  const extended nachfragepreis = nachfrage_p(x);
  const extended angebotspreis = angebot_p(x);
  s.ueber.x = plus(mal(minus(nachfragepreis, angebotspreis), alpha), x);
  s.ueber.p = nachfrage_p(s.ueber.x);
  zustand_setzen(s.ueber);
  return s;
}

namespace {

extended ueberschussnachfrage(extended p) {
  const extended nx = nachfrage_x(p);
  const extended ax = angebot_x(p);
  return minus(nx, ax);
}

extended walras_menge(extended p) {
  const extended nx = nachfrage_x(p);
  const extended ax = angebot_x(p);
  return minimum(nx, ax);
}

}  // namespace

Schritt schritt_walras(extended p, extended x) {
  Schritt s;
  s.von = {x, p};
  s.ueber.p = plus(mal(ueberschussnachfrage(p), alpha), p);
  s.ueber.x = walras_menge(s.ueber.p);
  zustand_setzen(s.ueber);
  return s;
}

Schritt schritt_walras_proz(extended p, extended x) {
  Schritt s;
  s.von = {x, p};
  s.ueber.p = plus(mal(mal(ueberschussnachfrage(p), alpha), p), p);
  s.ueber.x = walras_menge(s.ueber.p);
  zustand_setzen(s.ueber);
  return s;
}

extended elastizitaet(extended n, extended s, extended x) {
  const extended p = plus(mal(s, x), n);
  if (s == 0 || x == 0) return unendlich_menge;
  return geteilt(mal(geteilt(1, s), p), x);
}

namespace {

// 10^n correctly rounded to extended (exact up to 10^27): the number text "1En" read back.
extended zehn_hoch(int n) {
  extended r = 0;
  if (!zahl_lesen("1E" + std::to_string(n), r)) throw Gleitkommafehler(Fehlerart::ueberlauf);
  return r;
}

}  // namespace

extended achsen_maximum(extended v) {
  v = std::fabs(v);
  // An infinite candidate would count digits for ever; it can only stem from an overflow.
  if (std::isinf(v)) throw Gleitkommafehler(Fehlerart::ueberlauf);
  extended r = 1;
  if (!(v < 1)) {
    int n = 0;
    while (std::trunc(v) > 0) {
      ++n;
      v = v * 0.1L;
    }
    r = zehn_hoch(n);
  }
  // The bound does not change, but it is taken afresh before each comparison, as the warning flag is set each time.
  auto grenze = [] { return plus(plus(std::fabs(c), std::fabs(a)), std::fabs(gg_menge_aus(a, b, c, d))); };
  while (r * 0.5L > grenze()) r = r * 0.5L;
  return r;
}

void achsen_auto() {
  const extended x_gg = gg_menge_aus(a, b, c, d);
  const extended p_gg = gg_preis_aus(a, b, c, d);
  const extended x_doppelt = mal(2, x_gg);
  if (c < x_doppelt)
    x_max = x_doppelt;
  else if (d != 0)
    x_max = std::fabs(geteilt(c, d));
  x_max = achsen_maximum(x_max);
  const extended p_doppelt = mal(2, p_gg);
  if (c < p_doppelt)
    p_max = p_doppelt;
  else
    p_max = c;
  p_max = achsen_maximum(p_max);
}

}  // namespace kalvo
