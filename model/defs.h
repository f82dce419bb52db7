#pragma once
// The whole state of the program: one instance of every variable, read and written by name from every
// module. The initialisers are the load-time defaults; defs_initialisieren() sets them again.
#include <string>

#include "platform/kern/gleitkomma.h"

namespace kalvo {

inline int bild_hoehe = 620;
inline int bild_breite = 600;
inline int plot_breite = 500;
inline int plot_hoehe = 500;
inline int rand_links = 80;
inline int rand_oben = 40;
inline int rand_unten = 60;
inline int rand_rechts = 20;
inline int schrift_basis = 25;
inline extended x_max = 2.0L;
inline extended p_max = 2.0L;
inline int status_hoehe = 20;
inline int p_stellen = 0;
inline int x_stellen = 0;
inline extended a = 0.0L;
inline extended b = 2.0L;
inline extended c = 1.5L;
inline extended d = -2.0L;
inline extended gg_menge = 0.0L;
inline extended gg_preis = 0.0L;
inline extended steuer_preis = 0.0L;
inline extended steuer_menge = 0.0L;
inline extended allokationsverlust = 0.0L;
inline extended inzidenz = 0.0L;
inline bool angebotssteuer = false;
inline bool modell_cobweb = true;
inline bool modell_marshall = false;
inline bool modell_walras = false;
inline bool modell_walras_proz = false;
inline bool menge_negativ = false;
inline bool preis_negativ = false;
inline bool gitter = false;
inline bool elast_aktiv = false;
inline extended startpreis = 1.0L;
inline extended preis = 0.0L;
inline extended menge = 0.0L;
inline extended angebotsmenge = 0.0L;
inline extended nachfragemenge = 0.0L;
inline extended alpha = 0.5L;
inline extended konsumentenrente = 0.0L;
inline extended produzentenrente = 0.0L;
inline extended steuersatz = 0.0L;
inline extended kr_nach_steuer = 0.0L;
inline extended pr_nach_steuer = 0.0L;
inline extended fixpreis = 0.0L;
inline extended angebotsueberschuss = 0.0L;
inline int periode = 0;
inline int cursor_x = -999999;
inline std::string meldung;

struct Punkt { extended x = 0, p = 0; };
struct Strecke { extended x1 = 0, p1 = 0, x2 = 0, p2 = 0; };
struct Schritt { Punkt von, ueber, nach; };

inline constexpr extended unendlich_menge = 1E99L;   // "1E99": the unbounded quantity / input bound

void defs_initialisieren();   // load-time defaults (callable again by tests); also sets the C/C++ numeric locale
void defs_finalisieren();     // empties meldung

}  // namespace kalvo
