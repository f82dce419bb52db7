#pragma once
// Shared by the diagram tests: a fresh model and window, and a decoded view of what a routine recorded.
#include <QImage>
#include <QPoint>
#include <QString>
#include <QTest>
#include <memory>
#include <vector>

#include "diagram/graf.h"
#include "model/defs.h"

namespace diagrammtest {

using namespace kalvo;

using Stand = Zeichenstand;

struct Linie {
  QPoint von, nach;
  Stand stand;
};
struct Textausgabe {
  QPoint ort;
  QString text;
  Stand stand;
};
struct Flaeche {  // rectangle (two corners) or polygon
  std::vector<QPoint> ecken;
  bool rechteck;
  Stand stand;
};

struct Auswertung {
  std::vector<Linie> linien;
  std::vector<Textausgabe> texte;
  std::vector<Flaeche> flaechen;
  int anzahl() const { return int(linien.size() + texte.size() + flaechen.size()); }
};

// Decodes the operations [von, anzahl) of a picture through the product's walk, with the drawing state
// followed from the start.
inline Auswertung auswerten(const Bild& bild, std::size_t von = 0) {
  Auswertung w;
  Durchlauf durchlauf;
  durchlauf.laufen(bild, 0, bild.anzahl(), [&](const Zeichnung& z, const Zeichenstand& s) {
    if (z.index < von) return;
    switch (z.art) {
      case Zeichnung::Art::linie: w.linien.push_back({QPoint(z.x1, z.y1), QPoint(z.x2, z.y2), s}); break;
      case Zeichnung::Art::rechteck: w.flaechen.push_back({{QPoint(z.x1, z.y1), QPoint(z.x2, z.y2)}, true, s}); break;
      case Zeichnung::Art::polygon:
        w.flaechen.push_back({std::vector<QPoint>(z.punkte, z.punkte + z.anzahl), false, s});
        break;
      case Zeichnung::Art::text: w.texte.push_back({QPoint(z.x1, z.y1), z.text.toString(), s}); break;
      default: break;
    }
  });
  return w;
}

// The width of a text as the picture measures it, in a font of `punkte` points.
inline int gemessen(const QString& text, int punkte, bool fett = false) {
  Bild probe(bild_breite, bild_hoehe, grafik.grundschrift());
  Aufzeichnung r(probe);
  r.schrift_groesse(punkte);
  r.schrift_fett(fett);
  return r.text_breite(text);
}

inline QRgb qrgb_von(Farbe f) { return qRgb(f & 0xFF, (f >> 8) & 0xFF, (f >> 16) & 0xFF); }

// A shown diagram window with the model's defaults and the built-in market's axis ends (x 1, p 2.5).
// 601 x 641: the canvas of 601 x 621 shows the picture pixel for pixel.
struct Umgebung {
  std::unique_ptr<TDiagramm> fenster;
  explicit Umgebung(int breite = 601, int hoehe = 641) {
    defs_initialisieren();
    x_max = 1;
    p_max = 2.5L;
    fenster = std::make_unique<TDiagramm>();
    fenster->resize(breite, hoehe);
    fenster->show();
    QVERIFY(QTest::qWaitForWindowExposed(fenster.get()));
    grafik_loeschen();
  }
  ~Umgebung() { fenster.reset(); }
};

}  // namespace diagrammtest
