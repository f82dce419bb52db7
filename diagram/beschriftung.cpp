#include "diagram/beschriftung.h"

#include <QRect>
#include <QtMath>
#include <cmath>
#include <optional>
#include <vector>

#include "diagram/graf.h"
#include "model/oekonom.h"
#include "platform/kern/gleitkomma.h"
#include "platform/zahlanzeige.h"

namespace kalvo {

namespace {

struct Marke {
  QString name;
  Farbe farbe;
  QPoint ort;  // picture pixel: a line's end, an area's centre
  QPoint von;  // a line's start
};

struct Gleichgewicht {
  QPoint punkt, ursprung;  // the equilibrium and quantity 0, price 0, in picture pixels
  QString menge, preis;
};

// What the present picture shows, by the generation of `grafik` it was drawn into: a picture started
// anew has none of it.
struct Namen {
  std::uint64_t generation = 0;
  std::vector<Marke> linien, flaechen;
  std::optional<Gleichgewicht> gleichgewicht;
};

Namen& namen() {
  static Namen n;
  if (n.generation != grafik.generation()) n = Namen{grafik.generation(), {}, {}, {}};
  return n;
}

// A label stands near the picture; a point far outside it (the pixel range is the whole int range) names
// nothing, and keeping the rest small keeps the placement's pixel arithmetic far from overflowing.
bool nah(const QPoint& p) {
  constexpr int weit = 1 << 24;
  return p.x() >= -weit && p.x() <= weit && p.y() >= -weit && p.y() <= weit;
}

const QString angebot = QStringLiteral("Angebot");
const QString nachfrage = QStringLiteral("Nachfrage");

void merken(std::vector<Marke>& liste, Marke m) {
  // Drawn again (the surplus buttons redraw both lines): one label at the latest place.
  for (Marke& alt : liste)
    if (alt.name == m.name) {
      alt = std::move(m);
      return;
    }
  liste.push_back(std::move(m));
}

bool hat_linie(const QString& name) {
  for (const Marke& m : namen().linien)
    if (m.name == name) return true;
  return false;
}

// The intersection of the two untaxed lines, when it lies inside the plot area. Computed plainly: a label
// must neither raise a fault nor touch the model's warning flags.
void gleichgewicht_suchen() {
  Namen& n = namen();
  if (n.gleichgewicht || !hat_linie(angebot) || !hat_linie(nachfrage)) return;
  const extended nenner = b - d;
  if (nenner == 0) return;
  const extended x = (c - a) / nenner;
  const extended p = a + b * x;
  if (!std::isfinite(x) || !std::isfinite(p) || x < 0 || p < 0 || x > x_max || p > p_max) return;
  try {
    n.gleichgewicht = Gleichgewicht{QPoint(x_pixel(x), p_pixel(p)), QPoint(x_pixel(0), p_pixel(0)),
                                    QStringLiteral("x* = ") + zahl_anzeige(x, nachkommastellen(x)),
                                    QStringLiteral("p* = ") + zahl_anzeige(p, nachkommastellen(p))};
  } catch (const Gleitkommafehler&) {}
}

const QRect bildrahmen(0, 0, bild_breite, bild_hoehe);

// The box a text covers in the presentation rendering at `zoom`, with a pixel to spare for the
// rounding of the larger font.
QRect im_zoom(const QRect& kasten, double zoom) {
  if (zoom == 1.0) return kasten;
  const QSize groesser(qCeil(kasten.width() * zoom) + 2, qCeil(kasten.height() * zoom) + 2);
  return vergroesserter_textkasten(kasten, groesser, bildrahmen);
}

// The plot area between the axes, where a line's or an area's name belongs: over an axis it would hide
// the ticks.
QRect zwischen_den_achsen() {
  try {
    return QRect(QPoint(x_pixel(0) + 1, p_pixel(p_max)), QPoint(x_pixel(x_max), p_pixel(0) - 1));
  } catch (const Gleitkommafehler&) {
    return bildrahmen;
  }
}

// Places a text at the first of the candidate corners where it lies inside `rahmen` and clear of
// everything placed so far, as it is drawn at `zoom`; records it there.
bool setzen(Aufzeichnung& r, std::vector<QRect>& belegt, double zoom, const QString& text,
            const std::vector<QPoint>& orte, const QRect& rahmen = bildrahmen) {
  const QSize groesse(r.text_breite(text), r.text_hoehe());
  for (const QPoint& ort : orte) {
    const QRect normal(ort, groesse);
    const QRect kasten = im_zoom(normal, zoom);
    // A box the larger text would push back into the picture is not where the label belongs.
    if (!bildrahmen.contains(normal) || !rahmen.contains(kasten) || kasten.center() != normal.center()) continue;
    bool frei = true;
    for (const QRect& k : belegt) frei = frei && !k.intersects(kasten);
    if (!frei) continue;
    belegt.push_back(kasten);
    r.text(ort.x(), ort.y(), text);
    return true;
  }
  return false;
}

}  // namespace

void linie_benennen(const QString& name, Farbe farbe, const Punkt& anfang, const Punkt& ende) {
  // Only `grafik` is labelled; a picture of its own drawn with the same routines (an exercise) is not.
  if (&zeichenbild() != &grafik) return;
  try {
    const QPoint bis(x_pixel(ende.x), p_pixel(ende.p)), von(x_pixel(anfang.x), p_pixel(anfang.p));
    if (!nah(bis) || !nah(von)) return;
    merken(namen().linien, Marke{name, farbe, bis, von});
  } catch (const Gleitkommafehler&) {
    return;  // drawn where no pixel holds it: nothing to name
  }
  gleichgewicht_suchen();
}

void flaeche_benennen(const QString& name, std::initializer_list<Punkt> ecken) {
  if (ecken.size() == 0 || &zeichenbild() != &grafik) return;
  extended x = 0, p = 0;
  for (const Punkt& e : ecken) {
    x += e.x;
    p += e.p;
  }
  x /= static_cast<extended>(ecken.size());
  p /= static_cast<extended>(ecken.size());
  if (!std::isfinite(x) || !std::isfinite(p)) return;
  try {
    const QPoint mitte(x_pixel(x), p_pixel(p));
    if (nah(mitte)) merken(namen().flaechen, Marke{name, farbe::schwarz, mitte, mitte});
  } catch (const Gleitkommafehler&) {}
}

void beschriftung_aufzeichnen(Aufzeichnung& r, const Bild& darunter, double zoom) {
  const Namen& n = namen();
  std::vector<QRect> belegt = textkaesten(darunter);
  for (QRect& k : belegt) k = im_zoom(k, zoom);
  // The presentation's pens are wider, and in a window narrower than the picture a picture pixel is less
  // than a pixel on screen: a label keeps more room from the line it stands beside.
  const int abstand = zoom > 1.0 ? 3 + qCeil(2 * zoom) : 3;
  const QRect flaeche = zwischen_den_achsen();

  if (n.gleichgewicht) {
    const Gleichgewicht& g = *n.gleichgewicht;
    r.stift_stil(Stiftstil::gestrichelt);
    r.stift_farbe(rgb(96, 96, 96));
    r.bewege(g.punkt.x(), g.punkt.y());
    r.linie(g.punkt.x(), g.ursprung.y());
    r.bewege(g.punkt.x(), g.punkt.y());
    r.linie(g.ursprung.x(), g.punkt.y());
    const int h = r.text_hoehe();
    const int wx = r.text_breite(g.menge), wp = r.text_breite(g.preis);
    const int X = g.punkt.x(), Y = g.punkt.y(), x0 = g.ursprung.x(), y0 = g.ursprung.y();
    // At the foot of each guide, inside the plot area first, beside the guide; then further along it.
    std::vector<QPoint> bei_menge{{X + abstand, y0 - h - abstand}, {X - wx - abstand, y0 - h - abstand}};
    std::vector<QPoint> bei_preis{{x0 + abstand, Y - h - abstand}, {x0 + abstand, Y + abstand}};
    for (int k = 1; k <= 4; ++k) {
      bei_menge.push_back({X + abstand, y0 - h - abstand - k * h});
      bei_menge.push_back({X - wx - abstand, y0 - h - abstand - k * h});
      bei_preis.push_back({x0 + abstand + k * (X - x0) / 5, Y - h - abstand});
      bei_preis.push_back({x0 + abstand + k * (X - x0) / 5, Y + abstand});
    }
    bei_menge.push_back({X - wx / 2, y0 + abstand});
    bei_preis.push_back({x0 - wp - abstand, Y - h - abstand});
    setzen(r, belegt, zoom, g.menge, bei_menge);
    setzen(r, belegt, zoom, g.preis, bei_preis);
  }

  for (const Marke& m : n.linien) {
    r.schrift_farbe(m.farbe);
    const int w = r.text_breite(m.name), h = r.text_hoehe();
    // Beside the line's right end, else beside a point further back along it.
    std::vector<QPoint> orte;
    for (int zehntel = 10; zehntel >= 4; --zehntel) {
      const int x = m.von.x() + (m.ort.x() - m.von.x()) * zehntel / 10;
      const int y = m.von.y() + (m.ort.y() - m.von.y()) * zehntel / 10;
      orte.insert(orte.end(), {{x - w - abstand, y - h - abstand},
                               {x - w - abstand, y + abstand},
                               {x + abstand, y - h - abstand},
                               {x + abstand, y + abstand}});
    }
    setzen(r, belegt, zoom, m.name, orte, flaeche);
  }

  r.schrift_farbe(farbe::schwarz);
  r.schrift_fett(true);
  for (const Marke& m : n.flaechen) {
    const int w = r.text_breite(m.name), h = r.text_hoehe();
    const int x = m.ort.x() - w / 2, y = m.ort.y() - h / 2;
    setzen(r, belegt, zoom, m.name,
           {{x, y}, {x, y - h}, {x, y + h}, {x - w, y}, {x + w, y}, {x, y - 2 * h}, {x, y + 2 * h}}, flaeche);
  }
}

Bild beschriftungsbild(double zoom) {
  Bild bild(grafik.breite(), grafik.hoehe(), grafik.grundschrift());
  {
    Aufzeichnung r(bild);
    beschriftung_aufzeichnen(r, grafik, zoom);
  }
  return bild;
}

Bild beschriftete_grafik(double zoom) {
  Bild bild = grafik;
  {
    Aufzeichnung r(bild);
    beschriftung_aufzeichnen(r, grafik, zoom);
  }
  return bild;
}

}  // namespace kalvo
