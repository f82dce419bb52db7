#pragma once
// Formulas of the linear market p = a + b x (supply) and p = c + d x (demand) over the globals of defs:
// equilibrium, warnings, surplus and tax, the four adjustment rules, elasticity and the axis ends.
#include <string>

#include "model/defs.h"

namespace kalvo {

extended minimum(extended x, extended y);
extended angebot_p(extended x);
extended nachfrage_p(extended x);
extended angebot_x(extended p);
extended nachfrage_x(extended p);
extended handelsmenge(extended p);
extended gg_menge_aus(extended sa, extended sb, extended nc, extended nd);
extended gg_preis_aus(extended sa, extended sb, extended nc, extended nd);
void meldung_bilden(std::string& text);
int nachkommastellen(extended v);
void konsumentenrente_flaeche(Punkt& p1, Punkt& p2, Punkt& p3);
void produzentenrente_flaeche(Punkt& p1, Punkt& p2, Punkt& p3);
extended allokationsverlust_aus();
extended inzidenz_aus();
extended kr_nach_steuer_aus();
extended pr_nach_steuer_aus();
Schritt schritt_cobweb(extended preis, extended menge);
Schritt schritt_marshall(extended preis, extended menge);
Schritt schritt_walras(extended preis, extended menge);
Schritt schritt_walras_proz(extended preis, extended menge);
extended elastizitaet(extended n, extended s, extended x);
extended achsen_maximum(extended v);
void achsen_auto();

}  // namespace kalvo
