#pragma once
// The whole state of the program: one instance of every variable, read and written by name from every
// module. The initialisers are the load-time defaults; defs_initialisieren() sets them again.
#include <string>

#include "platform/kern/gleitkomma.h"

namespace kalvo {

// The load-time values; the picture's size and the base text height follow from the layout.
namespace vorgabe {
inline constexpr int status_hoehe = 20;
inline constexpr int rand_links = 80;
inline constexpr int rand_oben = 40;
inline constexpr int rand_unten = 60;
inline constexpr int rand_rechts = 20;
inline constexpr int plot_breite = 500;
inline constexpr int plot_hoehe = 500;
inline constexpr int bild_hoehe = plot_hoehe + rand_oben + rand_unten + status_hoehe;
inline constexpr int bild_breite = plot_breite + rand_links + rand_rechts;
inline constexpr int schrift_basis = bild_hoehe / 24;
inline constexpr extended achsenende = 2.0L;
inline constexpr extended a = 0, b = 2.0L, c = 1.5L, d = -2.0L;
inline constexpr extended alpha = 0.5L;
inline constexpr extended startpreis = 1.0L;
inline constexpr int kein_cursor = -999999;
}  // namespace vorgabe

inline int bild_hoehe = vorgabe::bild_hoehe;
inline int bild_breite = vorgabe::bild_breite;
inline int plot_breite = vorgabe::plot_breite;
inline int plot_hoehe = vorgabe::plot_hoehe;
inline int rand_links = vorgabe::rand_links;
inline int rand_oben = vorgabe::rand_oben;
inline int rand_unten = vorgabe::rand_unten;
inline int rand_rechts = vorgabe::rand_rechts;
inline int schrift_basis = vorgabe::schrift_basis;
inline extended x_max = vorgabe::achsenende;
inline extended p_max = vorgabe::achsenende;
inline int status_hoehe = vorgabe::status_hoehe;
inline int p_stellen = 0;
inline int x_stellen = 0;
inline extended a = vorgabe::a;
inline extended b = vorgabe::b;
inline extended c = vorgabe::c;
inline extended d = vorgabe::d;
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
inline extended startpreis = vorgabe::startpreis;
inline extended preis = 0.0L;
inline extended menge = 0.0L;
inline extended angebotsmenge = 0.0L;
inline extended nachfragemenge = 0.0L;
inline extended alpha = vorgabe::alpha;
inline extended konsumentenrente = 0.0L;
inline extended produzentenrente = 0.0L;
inline extended steuersatz = 0.0L;
inline extended kr_nach_steuer = 0.0L;
inline extended pr_nach_steuer = 0.0L;
inline extended fixpreis = 0.0L;
inline extended angebotsueberschuss = 0.0L;
inline int periode = 0;
inline int cursor_x = vorgabe::kein_cursor;
inline std::string meldung;

struct Punkt {
  extended x = 0, p = 0;
};
struct Strecke {
  extended x1 = 0, p1 = 0, x2 = 0, p2 = 0;
};
struct Schritt {
  Punkt von, ueber, nach;
};

inline constexpr extended unendlich_menge = 1E99L;  // "1E99": the unbounded quantity / input bound

void defs_initialisieren();  // load-time defaults (callable again by tests); also sets the C/C++ numeric locale
void defs_finalisieren();    // empties meldung

}  // namespace kalvo
