#pragma once
// Pictures the platform tests record: a white page and a varied sequence of figures (pens of several
// widths and styles, XOR lines, hatched polygons, rectangles, texts), for pictures of about 120 x 100.
#include <QPoint>
#include <QString>

#include "platform/bild.h"

namespace figurentest {

using namespace kalvo;

// what grafik_loeschen records: a white page
inline void weisse_seite(Bild& b) {
  Aufzeichnung a(b, true);
  a.stift_farbe(farbe::weiss);
  a.pinsel_farbe(farbe::weiss);
  a.rechteck(0, 0, b.breite(), b.hoehe());
}

// A vertical XOR line from the top down to `hoehe`, as the cursor picture holds it.
inline void cursor(Bild& c, int x, int hoehe = 100) {
  Aufzeichnung a(c, true);
  a.stift_farbe(farbe::blau);
  a.stift_modus(Stiftmodus::xor_modus);
  a.bewege(x, 0);
  a.linie(x, hoehe);
}

// Figure i of the sequence, one recording of its own.
inline void figur(Bild& b, int i) {
  Aufzeichnung a(b);
  switch (i % 4) {
    case 0:
      a.stift_farbe(farbe::dunkelrot);
      a.stift_breite(1 + i % 3);
      a.bewege(5 + i, 90);
      a.linie(100, 10 + i * 5);
      break;
    case 1:
      a.stift_farbe(farbe::gruen);
      a.pinsel_farbe(farbe::gruen);
      a.pinsel_stil(Pinselstil::rueckwaerts_diagonal);
      a.polygon({QPoint(10, 10), QPoint(60, 15 + i), QPoint(20, 70)});
      break;
    case 2:
      a.schrift_groesse(14);
      a.text(30 + i, 40, QStringLiteral("%1").arg(i * 0.25));
      a.stift_stil(Stiftstil::gepunktet);
      a.stift_farbe(farbe::silber);
      a.bewege(0, 20 + i);
      a.linie(b.breite(), 20 + i);
      break;
    default:
      a.stift_farbe(farbe::gelb);
      a.stift_modus(Stiftmodus::xor_modus);
      a.bewege(40 + i, 0);
      a.linie(40 + i, b.hoehe());
      a.stift_modus(Stiftmodus::kopieren);
      a.stift_farbe(farbe::rot);
      a.rechteck(70, 70 - i, 74, 74);
      break;
  }
}

}  // namespace figurentest
