#pragma once
// The presentation rendering's hatched convex areas and their wide borders, set straight into an image's
// pixels from the exact area each pixel has of them. Qt clips each hatch line through the area's path and
// strokes the border through its general stroker, some hundred microseconds a figure: a lesson's
// thousands of figures took seconds to replay. Here a row costs its boundary pixels and the hatch's.
#include <QImage>
#include <QPointF>
#include <span>
#include <vector>

namespace kalvo::deckung {

// The part of each pixel a convex polygon covers, row by row from the top: its area in the pixel, exact
// up to rounding.
class Zeilen {
 public:
  // `ecken` convex, turning either way. Leer (empty) for fewer than three corners or no area.
  explicit Zeilen(std::span<const QPointF> ecken);
  bool leer() const { return leer_; }
  int oben() const { return oben_; }    // the first row it touches
  int unten() const { return unten_; }  // the last
  // Goes to row y; rows are visited in increasing order.
  void zeile(int y);
  // Of the current row: the height of the row it covers (1 inside, less at its top and bottom) ...
  double hoehe() const { return hoehe_; }
  // ... the columns it covers in part at its left and right boundary (von > bis: none) ...
  int links_von() const { return links_.von; }
  int links_bis() const { return links_.bis; }
  int rechts_von() const { return rechts_.von; }
  int rechts_bis() const { return rechts_.bis; }
  // ... and how much of column x, 0 to hoehe().
  double deckung(int x) const;
  // ... which is rechts_flaeche(x) - links_flaeche(x): the area of column x within the row left of the
  // right and of the left boundary.
  double links_flaeche(int x) const { return links_.flaeche(x); }
  double rechts_flaeche(int x) const { return rechts_.flaeche(x); }

 private:
  struct Kette {
    std::vector<QPointF> p;        // top to bottom
    std::vector<double> steigung;  // of each segment, x by y (0 for a level one)
    std::size_t k = 0;             // the segment the current row starts in
    struct Stueck {
      double xa, xb;  // where it enters and leaves the row
      double faktor;  // its height, over its width where it slants
      bool senkrecht;
    };
    std::vector<Stueck> teile;  // unless the row lies within one segment (most rows), which is `eins`
    Stueck eins{};
    bool einzeln = false;
    int von = 0, bis = -1;
    double hoehe = 0;
    void zeile(double t0, double t1);
    double flaeche(int x) const;  // of the row's strip, left of the chain in column x
  };
  bool leer_ = true;
  int oben_ = 0, unten_ = -1;
  double y_oben_ = 0, y_unten_ = 0;
  double hoehe_ = 0;
  Kette links_, rechts_;
};

// A convex polygon cut to `rand` (corners far outside shrink to it); empty when nothing of it is inside.
std::vector<QPointF> zuschneiden(std::span<const QPointF> ecken, const QRectF& rand);

// The 32-bit pixels written into (RGB32, ARGB32 premultiplied), taken once from their image: threads
// that each write their own rows then share no image.
struct Pixel {
  uchar* bits;
  qsizetype zeile;  // bytes per line
  int breite, hoehe;
  static Pixel von(QImage& bild) { return Pixel{bild.bits(), bild.bytesPerLine(), bild.width(), bild.height()}; }
};

// The rows one of `teile` threads writes: blocks of 8, in turn.
struct Zeilenwahl {
  int teil = 0, teile = 1;
  // the first row from y on that is this part's
  int naechste(int y) const {
    if (teile == 1) return y;
    const int block = y >> 3, eigener = block - (block % teile + teile) % teile + teil;
    return eigener == block ? y : eigener > block ? eigener << 3 : (eigener + teile) << 3;
  }
};

// The hatch of a convex area: lines `breite` pixels across, through the points where x - y (vorwaerts,
// falling left to right) or x + y is a multiple of `abstand`, in `farbe` over what is there.
void schraffieren(const Pixel& bild, std::span<const QPointF> ecken, bool vorwaerts, double abstand, double breite,
                  QRgb farbe, Zeilenwahl wahl = {});

// A convex polygon's border as Qt strokes a closed polygon with a solid pen of width `breite`, mitred
// corners (cut `gehrung` widths beyond the corner's edges where sharper) and flat caps.
void umranden(const Pixel& bild, std::span<const QPointF> ecken, double breite, double gehrung, QRgb farbe,
              Zeilenwahl wahl = {});

// A convex polygon filled with `farbe`, each pixel by its area of it.
void fuellen(const Pixel& bild, std::span<const QPointF> ecken, QRgb farbe, Zeilenwahl wahl = {});

// Both, the hatch beneath the border, in one pass over the rows.
void schraffieren_umranden(const Pixel& bild, std::span<const QPointF> ecken, bool vorwaerts, double abstand,
                           double linie, QRgb pinsel, double breite, double gehrung, QRgb stift, Zeilenwahl wahl = {});

// Whether a polygon is convex and has an area; its corners with repeated and straight ones left out.
bool konvexe_ecken(std::span<const QPointF> ecken, std::vector<QPointF>& aus);

// Whether hatch lines wider than a pixel may be blended four pixels at a time (SSE2, where the build has it;
// the default). Both ways give the same pixels; the tests compare them. Set it while nothing is drawn.
void vier_auf_einmal(bool an);

}  // namespace kalvo::deckung
