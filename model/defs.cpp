#include "model/defs.h"

#include <clocale>
#include <locale>

namespace kalvo {

void defs_initialisieren() {
  // Our number display never consults the locale; fixing the C and C++ numeric locale keeps any other
  // formatting of the process on the decimal point too.
  std::setlocale(LC_NUMERIC, "C");
  std::locale::global(std::locale::classic());

  // Start from zero, false and empty for everything the steps below do not name.
  p_stellen = 0;
  x_stellen = 0;
  gg_menge = 0;
  gg_preis = 0;
  steuer_preis = 0;
  steuer_menge = 0;
  allokationsverlust = 0;
  inzidenz = 0;
  angebotssteuer = false;
  preis = 0;
  menge = 0;
  angebotsmenge = 0;
  nachfragemenge = 0;
  konsumentenrente = 0;
  produzentenrente = 0;
  steuersatz = 0;
  kr_nach_steuer = 0;
  pr_nach_steuer = 0;
  fixpreis = 0;
  angebotsueberschuss = 0;
  periode = 0;
  meldung.clear();

  status_hoehe = vorgabe::status_hoehe;
  rand_links = vorgabe::rand_links;
  rand_oben = vorgabe::rand_oben;
  rand_unten = vorgabe::rand_unten;
  rand_rechts = vorgabe::rand_rechts;
  plot_breite = vorgabe::plot_breite;
  plot_hoehe = vorgabe::plot_hoehe;
  bild_hoehe = plot_hoehe + rand_oben + rand_unten + status_hoehe;
  bild_breite = plot_breite + rand_links + rand_rechts;
  schrift_basis = bild_hoehe / 24;
  p_max = vorgabe::achsenende;
  x_max = vorgabe::achsenende;
  a = vorgabe::a;
  b = vorgabe::b;
  c = vorgabe::c;
  d = vorgabe::d;
  menge_negativ = false;
  preis_negativ = false;
  modell_cobweb = true;
  modell_marshall = false;
  modell_walras = false;
  modell_walras_proz = false;
  gitter = false;
  alpha = vorgabe::alpha;
  startpreis = vorgabe::startpreis;
  cursor_x = vorgabe::kein_cursor;
  elast_aktiv = false;
}

void defs_finalisieren() { meldung.clear(); }

}  // namespace kalvo
