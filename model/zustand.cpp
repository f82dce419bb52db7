/*
 * Copies the global variables into members on construction and assigns them back on destruction.
 * Each variable needs three matching places: the member in the class, its initializer and its
 * assignment in the destructor; without the last, a change made inside the scope would outlive it.
 * Nested objects end in reverse order, so the inner one first restores the values that held when
 * it began, and the outer one then restores its own.
 */
#include "model/zustand.h"

namespace kalvo {

// Members are initialized in the order the class declares them, whatever the order of this list.
// That is harmless here because each initializer reads a global and none reads another member.
Zustandssicherung::Zustandssicherung()
    : bild_hoehe_(bild_hoehe),
      bild_breite_(bild_breite),
      plot_breite_(plot_breite),
      plot_hoehe_(plot_hoehe),
      rand_links_(rand_links),
      rand_oben_(rand_oben),
      rand_unten_(rand_unten),
      rand_rechts_(rand_rechts),
      schrift_basis_(schrift_basis),
      status_hoehe_(status_hoehe),
      p_stellen_(p_stellen),
      x_stellen_(x_stellen),
      periode_(periode),
      cursor_x_(cursor_x),
      x_max_(x_max),
      p_max_(p_max),
      a_(a),
      b_(b),
      c_(c),
      d_(d),
      gg_menge_(gg_menge),
      gg_preis_(gg_preis),
      steuer_preis_(steuer_preis),
      steuer_menge_(steuer_menge),
      allokationsverlust_(allokationsverlust),
      inzidenz_(inzidenz),
      startpreis_(startpreis),
      preis_(preis),
      menge_(menge),
      angebotsmenge_(angebotsmenge),
      nachfragemenge_(nachfragemenge),
      alpha_(alpha),
      konsumentenrente_(konsumentenrente),
      produzentenrente_(produzentenrente),
      steuersatz_(steuersatz),
      kr_nach_steuer_(kr_nach_steuer),
      pr_nach_steuer_(pr_nach_steuer),
      fixpreis_(fixpreis),
      angebotsueberschuss_(angebotsueberschuss),
      angebotssteuer_(angebotssteuer),
      modell_cobweb_(modell_cobweb),
      modell_marshall_(modell_marshall),
      modell_walras_(modell_walras),
      modell_walras_proz_(modell_walras_proz),
      menge_negativ_(menge_negativ),
      preis_negativ_(preis_negativ),
      gitter_(gitter),
      elast_aktiv_(elast_aktiv),
      meldung_(meldung) {}

// Puts back plain copies and recomputes nothing, so derived values such as gg_menge return
// together with the a, b, c and d they were saved with. Results left in the globals are lost here:
// if preis was 5 before and a computation sets it to 8, it is 5 again afterwards, so a caller must
// copy what it needs before the scope ends.
Zustandssicherung::~Zustandssicherung() {
  bild_hoehe = bild_hoehe_;
  bild_breite = bild_breite_;
  plot_breite = plot_breite_;
  plot_hoehe = plot_hoehe_;
  rand_links = rand_links_;
  rand_oben = rand_oben_;
  rand_unten = rand_unten_;
  rand_rechts = rand_rechts_;
  schrift_basis = schrift_basis_;
  status_hoehe = status_hoehe_;
  p_stellen = p_stellen_;
  x_stellen = x_stellen_;
  periode = periode_;
  cursor_x = cursor_x_;
  x_max = x_max_;
  p_max = p_max_;
  a = a_;
  b = b_;
  c = c_;
  d = d_;
  gg_menge = gg_menge_;
  gg_preis = gg_preis_;
  steuer_preis = steuer_preis_;
  steuer_menge = steuer_menge_;
  allokationsverlust = allokationsverlust_;
  inzidenz = inzidenz_;
  startpreis = startpreis_;
  preis = preis_;
  menge = menge_;
  angebotsmenge = angebotsmenge_;
  nachfragemenge = nachfragemenge_;
  alpha = alpha_;
  konsumentenrente = konsumentenrente_;
  produzentenrente = produzentenrente_;
  steuersatz = steuersatz_;
  kr_nach_steuer = kr_nach_steuer_;
  pr_nach_steuer = pr_nach_steuer_;
  fixpreis = fixpreis_;
  angebotsueberschuss = angebotsueberschuss_;
  angebotssteuer = angebotssteuer_;
  modell_cobweb = modell_cobweb_;
  modell_marshall = modell_marshall_;
  modell_walras = modell_walras_;
  modell_walras_proz = modell_walras_proz_;
  menge_negativ = menge_negativ_;
  preis_negativ = preis_negativ_;
  gitter = gitter_;
  elast_aktiv = elast_aktiv_;
  meldung = meldung_;
}

}  // namespace kalvo
