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

// What the picture carries while one operation is recorded.
struct Stand {
  Farbe stiftfarbe = farbe::schwarz;
  int stiftbreite = 1;
  Stiftstil stiftstil = Stiftstil::durchgezogen;
  Stiftmodus modus = Stiftmodus::kopieren;
  Farbe pinselfarbe = farbe::weiss;
  Pinselstil pinselstil = Pinselstil::voll;
  int pixelhoehe = 13;
  bool fett = false;
  Farbe schriftfarbe = farbe::schwarz;
};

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

// Decodes the operations [von, anzahl) of a picture; the drawing state is followed from the start.
inline Auswertung auswerten(const Bild& bild, std::size_t von = 0) {
  Auswertung w;
  Stand s;
  s.pixelhoehe = bild.grundschrift().pixelhoehe;
  s.schriftfarbe = bild.grundschrift().farbe;
  QPoint ort;
  for (std::size_t i = 0; i < bild.anzahl(); ++i) {
    const Bild::Operation op = bild.operation(i);
    const bool zaehlt = i >= von;
    using A = Bild::Operation::Art;
    switch (op.art) {
      case A::anfang:
        s = Stand{};
        s.pixelhoehe = bild.grundschrift().pixelhoehe;
        s.schriftfarbe = bild.grundschrift().farbe;
        ort = QPoint(0, 0);
        break;
      case A::stift:
        s.stiftfarbe = op.farbe;
        s.stiftbreite = op.breite;
        s.stiftstil = op.stiftstil;
        s.modus = op.modus;
        break;
      case A::pinsel:
        s.pinselfarbe = op.farbe;
        s.pinselstil = op.pinselstil;
        break;
      case A::schrift:
        s.pixelhoehe = op.pixelhoehe;
        s.fett = op.fett;
        s.schriftfarbe = op.farbe;
        break;
      case A::bewege:
        ort = QPoint(op.x1, op.y1);
        break;
      case A::linie:
        if (zaehlt) w.linien.push_back({ort, QPoint(op.x1, op.y1), s});
        ort = QPoint(op.x1, op.y1);
        break;
      case A::rechteck:
        if (zaehlt) w.flaechen.push_back({{QPoint(op.x1, op.y1), QPoint(op.x2, op.y2)}, true, s});
        break;
      case A::polygon:
        if (zaehlt) w.flaechen.push_back({op.punkte, false, s});
        break;
      case A::text:
        if (zaehlt) w.texte.push_back({QPoint(op.x1, op.y1), op.text, s});
        break;
    }
  }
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
