#pragma once
// A computation on another market (an exercise, its worked solution and figures) runs on the same globals
// as the input window. This scope object copies every variable of defs and puts them all back when it
// ends, also when a fault ends the computation, so the program's market stays as the user left it.
#include <string>

#include "model/defs.h"

namespace kalvo {

class Zustandssicherung {
 public:
  Zustandssicherung();
  ~Zustandssicherung();
  Zustandssicherung(const Zustandssicherung&) = delete;
  Zustandssicherung& operator=(const Zustandssicherung&) = delete;

 private:
  int bild_hoehe_, bild_breite_, plot_breite_, plot_hoehe_, rand_links_, rand_oben_, rand_unten_, rand_rechts_,
      schrift_basis_, status_hoehe_, p_stellen_, x_stellen_, periode_, cursor_x_;
  extended x_max_, p_max_, a_, b_, c_, d_, gg_menge_, gg_preis_, steuer_preis_, steuer_menge_, allokationsverlust_,
      inzidenz_, startpreis_, preis_, menge_, angebotsmenge_, nachfragemenge_, alpha_, konsumentenrente_,
      produzentenrente_, steuersatz_, kr_nach_steuer_, pr_nach_steuer_, fixpreis_, angebotsueberschuss_;
  bool angebotssteuer_, modell_cobweb_, modell_marshall_, modell_walras_, modell_walras_proz_, menge_negativ_,
      preis_negativ_, gitter_, elast_aktiv_;
  std::string meldung_;
};

}  // namespace kalvo
