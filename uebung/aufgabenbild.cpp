/*
 * Draws an exercise's figure into a picture of its own with the drawing routines and global market
 * variables of the program's pages. aufgabenbild_zeichnen puts guards around the global state and
 * the drawing target, loads the task's market and then draws in layers: axes, market lines,
 * solution. The helpers above it add the solution parts and take the coefficients from the
 * globals, so they need the market loaded first.
 */
#include "uebung/aufgabenbild.h"

#include "diagram/graf.h"
#include "model/oekonom.h"
#include "model/zustand.h"

namespace kalvo {

namespace {

// Both surplus triangles as the Steuern page draws them, the lines laid over the hatching again.
void renten_einzeichnen() {
  // The three points are reused, so the first triangle must be drawn before the second call
  // overwrites them.
  Punkt p1, p2, p3;
  konsumentenrente_flaeche(p1, p2, p3);
  dreieck_schraffieren(p1, p2, p3, farbe::blau);
  produzentenrente_flaeche(p1, p2, p3);
  dreieck_schraffieren(p1, p2, p3, farbe::gruen);
  achsen_zeichnen();
  nachfragekurve();
  angebotskurve();
}

// The shifted line and the revenue rectangle of the Steuern page, and the deadweight-loss triangle between
// the taxed and the untaxed quantity.
void steuer_einzeichnen(const Aufgabe& auf, bool mit_verlust) {
  // The drawing routines below take no arguments; rate, side, price and quantity reach them
  // through these globals and must be set first.
  steuersatz = auf.steuersatz;
  angebotssteuer = auf.angebotssteuer;
  // A tax on supply raises a, one on demand lowers c. With the market 0, 2, 1.5, -2 and a rate of
  // 0.4 both give the quantity 1.1 / 4 = 0.275, but the line intersections lie at 0.95 and 0.55.
  const extended sa = angebotssteuer ? plus(a, steuersatz) : a;
  const extended nc = angebotssteuer ? c : minus(c, steuersatz);
  if (angebotssteuer)
    angebotskurve_steuer();
  else
    nachfragekurve_steuer();
  steuer_preis = gg_preis_aus(sa, b, nc, d);
  steuer_menge = gg_menge_aus(sa, b, nc, d);
  steuereinnahme_zeichnen();
  if (mit_verlust)
    dreieck_schraffieren({steuer_menge, angebot_p(steuer_menge)}, {steuer_menge, nachfrage_p(steuer_menge)},
                         {gg_menge_aus(a, b, c, d), gg_preis_aus(a, b, c, d)}, farbe::schwarz);
}

// The Fixpreis page's line, deadweight loss and redistribution.
void fixpreis_einzeichnen(const Aufgabe& auf, bool mit_verlust, bool mit_umverteilung) {
  const extended f = auf.fixpreis;
  strecke_zeichnen(Strecke{0, f, x_max, f}, farbe::blau, 3);
  const extended xf = handelsmenge(f);
  const extended xg = gg_menge_aus(a, b, c, d), pg = gg_preis_aus(a, b, c, d);
  if (mit_verlust) dreieck_schraffieren({xf, angebot_p(xf)}, {xf, nachfrage_p(xf)}, {xg, pg}, farbe::schwarz);
  // The rectangle spans the fixed and the equilibrium price, whichever of them is higher.
  if (mit_umverteilung) rechteck_schraffieren(farbe::aqua, 0, f, xf, pg);
}

// The equilibrium point with its guides to both axes.
void gleichgewicht_einzeichnen() {
  const extended xg = gg_menge_aus(a, b, c, d), pg = gg_preis_aus(a, b, c, d);
  strecke_zeichnen(Strecke{xg, 0, xg, pg}, farbe::rot, 1);
  strecke_zeichnen(Strecke{0, pg, xg, pg}, farbe::rot, 1);
  markierung_zeichnen(xg, pg);
}

// The revenue rectangle under the chosen line at the quantity, and the quantity's vertical.
void elastizitaet_einzeichnen(const Aufgabe& auf) {
  const extended x = auf.elast_menge;
  const extended p = auf.elast_nachfrage ? nachfrage_p(x) : angebot_p(x);
  rechteck_schraffieren(farbe::aqua, 0, 0, x, p);
  strecke_zeichnen(Strecke{x, 0, x, p}, farbe::blau, 1);
  markierung_zeichnen(x, p);
}

// The periods as the Dynamik page draws them.
void anpassung_einzeichnen(const Aufgabe& auf) {
  markierung_zeichnen(auf.startmenge, auf.startpreis);
  for (std::size_t i = 0; i < auf.perioden.size(); ++i) {
    const Schritt& s = auf.perioden[i];
    if (auf.modell == Anpassungsmodell::cobweb) {
      strecke_zeichnen(Strecke{s.von.x, s.von.p, s.ueber.x, s.ueber.p}, farbe::gruen, 3);
      strecke_zeichnen(Strecke{s.ueber.x, s.ueber.p, s.nach.x, s.nach.p}, farbe::gruen, 3);
    } else {
      // Every model but Cobweb draws one line per period. Walras keeps to red; the others
      // alternate, red for periods 0 and 2, blue for 1 and 3.
      const bool wechsel = auf.modell != Anpassungsmodell::walras;
      const Farbe f = wechsel && i % 2 == 1 ? farbe::blau : farbe::rot;
      strecke_zeichnen(Strecke{s.von.x, s.von.p, s.ueber.x, s.ueber.p}, f, 3);
    }
  }
}

}  // namespace

// The main picture's base font is used so that the labels match those of the pages.
Bild aufgabenbild_anlegen() { return Bild(bild_breite, bild_hoehe, grafik.grundschrift()); }

void aufgabenbild_zeichnen(Bild& bild, const Aufgabe& auf, Bildinhalt inhalt) {
  // Both guards also cover the early returns. They are released in reverse order, first the
  // target, then the saved state.
  const Zustandssicherung sicherung;
  const Zeichenziel ziel(bild);
  a = auf.a;
  b = auf.b;
  c = auf.c;
  d = auf.d;
  x_max = auf.x_max;
  p_max = auf.p_max;
  // This clears `bild`, not the main diagram, because the target is already switched.
  grafik_loeschen();
  achsen_zeichnen();
  p_achse_beschriften();
  x_achse_beschriften();
  if (inhalt == Bildinhalt::achsen) return;
  angebotskurve();
  nachfragekurve();
  if (inhalt == Bildinhalt::markt) return;
  const bool weiter = auf.stufe != Stufe::grundlagen;
  const bool pruefung = auf.stufe == Stufe::pruefung;
  switch (auf.thema) {
    case Thema::gleichgewicht:
      if (weiter) renten_einzeichnen();
      if (pruefung) fixpreis_einzeichnen(auf, false, false);
      // Drawn last, so the guides and the point lie above the hatching.
      gleichgewicht_einzeichnen();
      break;
    case Thema::renten:
      renten_einzeichnen();
      if (pruefung) steuer_einzeichnen(auf, true);
      break;
    case Thema::steuer: steuer_einzeichnen(auf, weiter); break;
    case Thema::elastizitaet:
      elastizitaet_einzeichnen(auf);
      if (pruefung) gleichgewicht_einzeichnen();
      break;
    case Thema::fixpreis: fixpreis_einzeichnen(auf, weiter, pruefung); break;
    case Thema::anpassung:
      if (pruefung) gleichgewicht_einzeichnen();
      anpassung_einzeichnen(auf);
      break;
  }
}

}  // namespace kalvo
