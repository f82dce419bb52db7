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

  status_hoehe = 20;
  rand_links = 80;
  rand_oben = 40;
  rand_unten = 60;
  rand_rechts = 20;
  plot_breite = 500;
  plot_hoehe = 500;
  bild_hoehe = plot_hoehe + rand_oben + rand_unten + status_hoehe;
  bild_breite = plot_breite + rand_links + rand_rechts;
  schrift_basis = bild_hoehe / 24;
  p_max = 2.0L;
  x_max = 2.0L;
  a = 0;
  b = 2.0L;
  c = 1.5L;
  d = -2.0L;
  menge_negativ = false;
  preis_negativ = false;
  modell_cobweb = true;
  modell_marshall = false;
  modell_walras = false;
  modell_walras_proz = false;
  gitter = false;
  alpha = 0.5L;
  startpreis = 1.0L;
  cursor_x = -999999;
  elast_aktiv = false;
}

void defs_finalisieren() { meldung.clear(); }

}  // namespace kalvo
