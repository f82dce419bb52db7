#pragma once
// The diagram's picture: our own compact list of drawing operations in picture
// pixels, recorded by Aufzeichnung and replayed (stretched) by Abspieler.
// Why not QPicture: its operations cannot be read back one by one, so no metafile could be written from
// them, and it can neither be replayed from an operation on (incremental shows) nor stretched by our
// own pixel mapping, which lands end pixels and pen widths as a metafile reader does.
#include <QBrush>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QPoint>
#include <QPolygon>
#include <QRect>
#include <QString>
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <QStringView>
#include <optional>
#include <span>
#include <tuple>
#include <type_traits>
#include <vector>

class QPainterPath;

namespace kalvo {

using Farbe = std::uint32_t;  // 0x00BBGGRR (red lowest byte)

constexpr Farbe rgb(int rot, int gruen, int blau) {
  return static_cast<Farbe>(rot & 0xFF) | (static_cast<Farbe>(gruen & 0xFF) << 8) |
         (static_cast<Farbe>(blau & 0xFF) << 16);
}

namespace farbe {
constexpr Farbe schwarz = rgb(0, 0, 0);
constexpr Farbe weiss = rgb(255, 255, 255);
constexpr Farbe rot = rgb(255, 0, 0);
constexpr Farbe gruen = rgb(0, 128, 0);
constexpr Farbe blau = rgb(0, 0, 255);
constexpr Farbe aqua = rgb(0, 255, 255);
constexpr Farbe silber = rgb(192, 192, 192);
constexpr Farbe gelb = rgb(255, 255, 0);
constexpr Farbe dunkelrot = rgb(136, 0, 0);
constexpr Farbe dunkelgruen = rgb(0, 136, 0);
}  // namespace farbe

enum class Stiftstil { durchgezogen, gepunktet, gestrichelt };
enum class Stiftmodus { kopieren, xor_modus };
enum class Pinselstil {
  voll,
  vorwaerts_diagonal /* \ falls upper-left to lower-right */,
  rueckwaerts_diagonal /* / rises lower-left to upper-right */
};

struct Rechteck {
  int links = 0, oben = 0, rechts = 0, unten = 0;
};  // right/bottom exclusive

struct Grundschrift {
  QString name = "Arial";
  int pixelhoehe = 13;
  Farbe farbe = farbe::schwarz;
};

// The drawing state in force at an operation: pen, brush, font and current point. Every recording
// starts from this default, with the picture's base font, and a start mark in the picture puts it back.
struct Zeichenstand {
  Farbe stiftfarbe = farbe::schwarz;
  int stiftbreite = 1;
  Stiftstil stiftstil = Stiftstil::durchgezogen;
  Stiftmodus stiftmodus = Stiftmodus::kopieren;
  Farbe pinselfarbe = farbe::weiss;
  Pinselstil pinselstil = Pinselstil::voll;
  int pixelhoehe;
  bool fett = false;
  Farbe schriftfarbe;
  int x = 0, y = 0;

  explicit Zeichenstand(const Grundschrift& schrift) : pixelhoehe(schrift.pixelhoehe), schriftfarbe(schrift.farbe) {}
  // The parts one state operation sets, to compare and copy as a whole.
  auto stift() { return std::tie(stiftfarbe, stiftbreite, stiftstil, stiftmodus); }
  auto stift() const { return std::tie(stiftfarbe, stiftbreite, stiftstil, stiftmodus); }
  auto pinsel() { return std::tie(pinselfarbe, pinselstil); }
  auto pinsel() const { return std::tie(pinselfarbe, pinselstil); }
  auto schrift() { return std::tie(pixelhoehe, fett, schriftfarbe); }
  auto schrift() const { return std::tie(pixelhoehe, fett, schriftfarbe); }
};

int bildschirm_ppi();  // the screen's logical pixels per inch (96 offscreen), read once

namespace detail {
// One operation as stored: 20 bytes; the meaning of the fields depends on `art`
// (state ops keep their colour in x1; polygon and text keep a side-table index).
struct Op {
  std::uint8_t art;
  std::uint8_t a;   // pen: style | mode << 4; brush: style; font: bold
  std::uint16_t b;  // pen width; font pixel height
  std::int32_t x1, y1, x2, y2;
};
struct Folge {  // a run inside a side table
  std::uint32_t anfang, laenge;
};
}  // namespace detail

// A picture: our own list of drawing operations in picture pixels, of a logical size.
class Bild {
 public:
  Bild();  // 0 x 0, empty
  Bild(int breite, int hoehe, Grundschrift schrift = {});
  int breite() const;
  int hoehe() const;
  std::size_t anzahl() const;        // number of recorded operations
  std::uint64_t generation() const;  // changes whenever the list is dropped (neue Aufzeichnung)
  const Grundschrift& grundschrift() const;
  Zeichenstand grundstand() const;  // the default state with this picture's base font
  // decoded view of one operation, for writers and tests
  struct Operation {
    enum class Art { anfang, stift, pinsel, schrift, bewege, linie, rechteck, polygon, text };
    Art art;
    Farbe farbe;
    int breite;
    Stiftstil stiftstil;
    Stiftmodus modus;
    Pinselstil pinselstil;
    QString schriftname;
    int pixelhoehe;
    bool fett;
    int x1, y1, x2, y2;
    std::vector<QPoint> punkte;
    QString text;
  };
  Operation operation(std::size_t i) const;

  std::size_t speicherbedarf() const;  // bytes held by the operation list and its side tables

 private:
  friend class Aufzeichnung;
  friend class Durchlauf;
  friend struct BildLeser;
  void leeren();

  int breite_ = 0, hoehe_ = 0;
  Grundschrift schrift_;
  std::uint64_t generation_ = 0;
  std::uint64_t schreiber_ = 0;  // the recording that appended last
  std::vector<detail::Op> ops_;
  std::vector<QPoint> punkte_;  // all polygon corners, one run per polygon
  std::vector<detail::Folge> polygone_;
  QString textzeichen_;  // all texts, one run per text
  std::vector<detail::Folge> texte_;
};

// A recording: scope object that appends to a picture, ended in every case (destructor).
// Starts from the default pen (black, width 1, solid, copy), brush (white, solid), the picture's base font,
// current point (0,0). `ersetzen` = true drops the old content first (a recording without replay).
class Aufzeichnung {
 public:
  explicit Aufzeichnung(Bild& bild, bool ersetzen = false);
  ~Aufzeichnung();
  Aufzeichnung(const Aufzeichnung&) = delete;
  Aufzeichnung& operator=(const Aufzeichnung&) = delete;
  void stift_farbe(Farbe);
  void stift_breite(int);
  void stift_stil(Stiftstil);
  void stift_modus(Stiftmodus);
  void pinsel_farbe(Farbe);
  void pinsel_stil(Pinselstil);
  void schrift_groesse(int punkte);  // character height = round(punkte * ppi / 72) pixels
  void schrift_farbe(Farbe);
  void schrift_fett(bool);
  int ppi() const;  // the PPI the font carries (bildschirm_ppi())
  void bewege(int x, int y);
  void linie(int x, int y);
  void rechteck(int x1, int y1, int x2, int y2);
  void polygon(const std::vector<QPoint>& punkte);
  void text(int x, int y, const QString& text);  // top-left corner at (x, y)
  int text_breite(const QString& text) const;    // in the current font
  int text_hoehe() const;                        // height of a line of text in the current font

 private:
  void stift_sichern();
  void pinsel_sichern();
  void schrift_sichern();
  void ort_sichern();
  void beginnen();
  void anhaengen(const detail::Op& op);

  Bild& bild_;
  Zeichenstand soll_;  // what the caller has set
  Zeichenstand ist_;   // what replay will have in effect at the end of the picture
  int ppi_;
  std::uint64_t kennung_;  // tells this recording from others appending to the same picture
};

// One drawing operation as the walk hands it out, with the drawing state in force beside it.
struct Zeichnung {
  using Art = Bild::Operation::Art;
  Art art;                         // linie, rechteck, polygon or text
  std::size_t index;               // its place in the picture
  int x1, y1, x2, y2;              // linie: from (x1, y1) to (x2, y2); rechteck: two corners; text: top left (x1, y1)
  const QPoint* punkte = nullptr;  // polygon: its corners
  std::size_t anzahl = 0;
  QStringView text;
  unsigned geaendert;  // the parts of the state set since the previous drawing operation of this walk
};
namespace aenderung {
constexpr unsigned stift = 1, pinsel = 2, schrift = 4, alles = 7;
}

// The walk through a picture's operations, the one place that reads them: it follows the drawing state
// (start marks reset it, state operations set it) and hands each drawing operation with the state in
// force to a callback f(const Zeichnung&, const Zeichenstand&). Replay, the metafile writers and the
// tests all read a picture through it. A walk goes on from where the last one ended, so operations
// [von, bis) can follow [0, von) without running through them again.
class Durchlauf {
 public:
  template <class F>
  void laufen(const Bild& bild, std::size_t von, std::size_t bis, F&& f) {
    using G = std::remove_reference_t<F>;
    laufen_(bild, von, bis, &f,
            [](void* g, const Zeichnung& z, const Zeichenstand& s) { (*static_cast<G*>(g))(z, s); });
  }
  void zuruecksetzen();  // the next walk starts from the picture's default state
  const Zeichenstand& stand() const;

 private:
  using Rueckruf = void (*)(void*, const Zeichnung&, const Zeichenstand&);
  void laufen_(const Bild& bild, std::size_t von, std::size_t bis, void* f, Rueckruf rueckruf);

  bool frisch_ = true;
  Zeichenstand stand_{Grundschrift{}};
};

// Replay with QPainter, stretched into `ziel`: picture pixel u covers [L + u*(R-L)/(w+1), ...), so that
// replaying into (0,0,w+1,h+1) lands pixel for pixel. Keeps its state between calls so that operations
// [von, bis) can be replayed incrementally. When the picture's generation changes, the list was
// dropped: zuruecksetzen() and replay from 0.
// How a replay draws beyond what the operations say, never what they mean. `geraet`: target pixels per
// logical pixel (a screen's device pixel ratio, a rendering at a multiple of the picture's size); hatches,
// patterns of device pixels, are scaled by it so that their spacing stays the picture's. `zoom` > 1
// is the presentation rendering: text, pens, small squares (markers) and the hatch spacing larger by the
// factor, solid pens at least 3 target pixels wide, antialiased. XOR pens keep their exact aliased form.
struct Darstellung {
  double zoom = 1.0;
  double geraet = 1.0;
  double schrift = 0;  // the factor texts grow by, at most the zoom (Abspieler::schriftzoom); 0: the zoom
  double schriftzoom() const { return schrift > 0 ? std::min(schrift, zoom) : zoom; }
};

class Abspieler {
 public:
  Abspieler();
  ~Abspieler();
  Abspieler(const Abspieler&) = delete;
  Abspieler& operator=(const Abspieler&) = delete;
  void abspielen(QPainter& maler, const Bild& bild, const Rechteck& ziel, std::size_t von, std::size_t bis);
  // The whole of [0, bis) afresh, leaving out every figure that a later, identical one draws again (the
  // same place, pen and brush, copied onto the image): it sets the same pixels to the same colours
  // whatever lies beneath, so only its last drawing shows. A lesson that presses one button many times
  // then replays about as fast as a single press. Texts blend their edges into the image and XOR
  // depends on it, so they are always drawn. In the antialiased presentation rendering every figure
  // blends into what lies beneath; there a run of repetitions is cut short once one of them leaves the
  // image as it was. The result equals abspielen(maler, bild, ziel, 0, bis).
  void wiederholte_auslassend_abspielen(QPainter& maler, const Bild& bild, const Rechteck& ziel, std::size_t bis);
  std::size_t ausgelassen() const;  // the presentation's figures the last such replay left out
  void zuruecksetzen();
  void darstellung_setzen(const Darstellung& d);  // for the following replays
  // Afresh, in the state a replay of [0, bis) leaves, without drawing: [0, bis) was replayed into the
  // image elsewhere (on another thread), and abspielen goes on from bis.
  void vorspulen(const Bild& bild, std::size_t bis);
  // Set from another thread, *abbruch stops a replay at its next figure, which leaves it unfinished (a
  // replay off the user-interface thread that a newer one has made stale); null: none.
  void abbruch_setzen(const std::atomic<bool>* abbruch);

  // A stretched picture makes its texts wider or narrower than the picture's own proportions, so the
  // presentation's larger text may run into its neighbours. The largest text factor up to d.zoom at which
  // the texts of [0, bis) of `bild` and those of `ueber` (replayed over it afresh, may be null), replayed
  // into `ziel`, stay clear of each other and of the upright and level lines of their own picture that
  // they are clear of at their own size. 1 when nothing is enlarged.
  static double schriftzoom(const Bild& bild, std::size_t bis, const Bild* ueber, const Rechteck& ziel,
                            const Darstellung& d);
  // The box each text of [0, bis) covers in the target, replayed into `ziel` with `d`, in recording order.
  static std::vector<QRect> gezeichnete_textkaesten(const Bild& bild, std::size_t bis, const Rechteck& ziel,
                                                    const Darstellung& d);

 private:
  struct Abbildung;
  struct Wiederholungen;
  void abspielen_(QPainter& maler, const Bild& bild, const Rechteck& ziel, std::size_t von, std::size_t bis,
                  const std::vector<bool>* auslassen, Wiederholungen* wiederholungen);
  void zeichnen(QPainter& maler, const Abbildung& ab, const Bild& bild, const Zeichnung& z, const Zeichenstand& s);
  void linie_zeichnen(QPainter& maler, const Abbildung& ab, const Zeichnung& z, const Zeichenstand& s);
  void rechteck_zeichnen(QPainter& maler, const Abbildung& ab, const Zeichnung& z, const Zeichenstand& s);
  void polygon_zeichnen(QPainter& maler, const Abbildung& ab, const Zeichnung& z, const Zeichenstand& s);
  void text_zeichnen(QPainter& maler, const Abbildung& ab, const Bild& bild, const Zeichnung& z, const Zeichenstand& s);
  void figur_vorbereiten(QPainter& maler, const Abbildung& ab, const Zeichenstand& s);
  void schraffieren(QPainter& maler, const QPainterPath& flaeche, const Zeichenstand& s);
  bool eigene_schraffur() const;
  bool direkt_ueber_pixel(const QPainter& maler, const Zeichenstand& s) const;
  bool direkt_zeichnen(QPainter& maler, const QPolygonF& ecken, const Zeichenstand& s);
  bool strich_direkt(QPainter& maler, QLineF l, const Zeichenstand& s);
  struct Baender;
  void baender_starten(const QPainter& maler, const Bild& bild, std::size_t bis);
  void baender_abwarten();  // before the painter draws: what the threads set lies beneath
  static Abbildung abbildung(const Bild& bild, const Rechteck& ziel, bool raster);
  struct Textplan;
  bool schraffur_ueber_maske(const QPainter& maler, const Zeichenstand& s) const;
  struct Vorlauf;
  struct Vorab;
  // The corners a polygon fills with (whole pixels, or through pixel centres, `gleitend` only), and a box
  // around them.
  static QRectF ecken_berechnen(const Abbildung& ab, const Zeichnung& z, bool durch_mitten, double versatz,
                                QPolygon& ganz, QPolygonF& gleitend);
  void vorlauf_starten(const QPainter& maler, const Bild& bild, const Rechteck& ziel, std::size_t bis,
                       const std::vector<bool>& auslassen);
  template <class Form>
  void flaeche_zeichnen(QPainter& maler, const Zeichenstand& s, QRectF umriss, const Form& form,
                        std::span<const QPointF> ecken = {}, const Vorab* vorab = nullptr);

  Durchlauf durchlauf_;
  Darstellung darstellung_;
  // painter-side caches, rebuilt only when the state changes
  bool figur_geaendert_ = true, pinsel_geaendert_ = true, schrift_geaendert_ = true;
  int skalierte_breite_ = 1;
  bool durch_mitten_ = false;  // the pen is laid through pixel centres
  double versatz_ = 0;         // beyond them, for an even width on a vector device
  QPen stift_, textstift_;
  QBrush pinsel_, hintergrund_;
  QFont schrift_;
  std::optional<QFontMetrics> metrik_;         // of schrift_
  std::optional<QFontMetrics> metrik_normal_;  // of the same font without the zoom
  QPolygon ecken_;
  QPolygonF ecken_f_;
  std::vector<QPointF> konvex_;  // ecken_f_ without repeated or straight corners
  std::vector<QRect> striche_;   // the upright and level lines replayed so far, in picture pixels
  // Figures' areas filled solid, each figure in a mark of its own, so what earlier ones left needs no
  // clearing.
  struct Markenmaske {
    QImage bild;
    std::uint32_t marke = 0;          // the last figure's, with full alpha
    std::unique_ptr<QPainter> maler;  // open on bild during one replay
    // The painter for the next figure, on a mask of `groesse`, its brush the figure's new mark.
    QPainter& naechste(QSize groesse);
  };
  Markenmaske maske_;
  std::vector<int> zeile_links_, zeile_rechts_;  // the columns a figure's rows can reach
  const std::atomic<bool>* abbruch_ = nullptr;
  std::unique_ptr<Vorlauf> vorlauf_;  // during a whole replay with many hatched polygons
  std::unique_ptr<Baender> baender_;  // during a whole presentation replay with many of them
  std::size_t figur_ = 0;             // the index of the figure being drawn
  std::size_t ausgelassen_ = 0;
};
// The whole picture, from a fresh state.
void abspielen(QPainter& maler, const Bild& bild, const Rechteck& ziel, const Darstellung& darstellung = {});
// The box each recorded text covers in picture pixels (top left corner, advance width, line height),
// in the order of recording: what replay at the picture's own size paints for it.
std::vector<QRect> textkaesten(const Bild& bild);
// Where a text box lands when the presentation enlarges its text to `groesser`: around the same centre,
// so that right-aligned and centred texts keep their place, and moved inside `rahmen` where it would
// leave it.
QRect vergroesserter_textkasten(const QRect& kasten, QSize groesser, const QRect& rahmen);
// The same for a text standing against a line: it grows away from the side given by `waagrecht` (-1 its
// left edge stays, 1 its right edge, 0 its centre) and `senkrecht` (-1 top, 1 bottom, 0 centre).
QRect vergroesserter_textkasten(const QRect& kasten, QSize groesser, const QRect& rahmen, int waagrecht, int senkrecht);
// A white-initialised RGB32 image of the picture.
QImage rendern(const Bild& bild, int breite, int hoehe, const Darstellung& darstellung = {});

}  // namespace kalvo
