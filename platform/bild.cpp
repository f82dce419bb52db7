#include "platform/bild.h"

#include <QBrush>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPaintEngine>
#include <QPainterPath>
#include <QScreen>
#include <QThread>
#include <QtMath>
#include <algorithm>
#include <bit>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <limits>
#include <mutex>
#include <set>
#include <span>
#include <string>
#include <thread>
#include <tuple>
#include <unordered_map>

#include "platform/bild_intern.h"
#include "platform/deckung.h"
#include "platform/umgebung.h"

namespace kalvo {

static_assert(sizeof(detail::Op) == 20, "an operation stays small: 100 000 figures in a few megabytes");

namespace {

std::uint64_t neue_generation() {
  static std::uint64_t zaehler = 0;
  return ++zaehler;
}

detail::Op op_mit(Art art) {
  detail::Op op{};
  op.art = static_cast<std::uint8_t>(art);
  return op;
}

// Floor division for the stretch (coordinates may lie left of or above the frame).
std::int64_t abrunden_geteilt(std::int64_t z, std::int64_t n) {
  std::int64_t q = z / n;
  if ((z % n != 0) && ((z < 0) != (n < 0))) --q;
  return q;
}

constexpr long qpen_breite_max = (1 << 15) - 1;

// The pen's width on the target: the picture's width stretched, times the presentation's zoom.
int skalierte_stiftbreite(const Zeichenstand& s, double sx, double sy, double zoom) {
  // QPen takes widths below 2^15 and ignores wider ones (the line would come out one pixel wide).
  const long breite = std::lround(std::max(s.stiftbreite, 1) * (sx + sy) / 2 * zoom);
  return static_cast<int>(std::clamp<long>(breite, 1, qpen_breite_max));
}

int auf_int(std::int64_t v) {
  return static_cast<int>(
      std::clamp<std::int64_t>(v, std::numeric_limits<int>::min() / 2, std::numeric_limits<int>::max() / 2));
}

}  // namespace

int bildschirm_ppi() {
  static int ppi = 0;
  if (ppi == 0) {
    // Without an application or a screen yet: the usual 96, asked again next time.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) return 96;
    QScreen* schirm = QGuiApplication::primaryScreen();
    if (schirm == nullptr) return 96;
    ppi = std::max(1, qRound(schirm->logicalDotsPerInch()));
  }
  return ppi;
}

bool strecke_kappen(double& x0, double& y0, double& x1, double& y1, double unten, double oben) {
  auto drinnen = [&](double v) { return v >= unten && v <= oben; };
  if (drinnen(x0) && drinnen(y0) && drinnen(x1) && drinnen(y1)) return true;
  const double dx = x1 - x0, dy = y1 - y0;
  double t0 = 0, t1 = 1;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {x0 - unten, oben - x0, y0 - unten, oben - y0};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0)
      t0 = std::max(t0, t);
    else
      t1 = std::min(t1, t);
    if (t0 > t1) return false;
  }
  const double ax = x0, ay = y0;
  x0 = ax + t0 * dx;
  y0 = ay + t0 * dy;
  x1 = ax + t1 * dx;
  y1 = ay + t1 * dy;
  return true;
}

namespace {

// Qt fills a glyph larger than 64 pixels from its outline, which FreeType loads through the one face all
// sizes of the font share on a thread; that outline comes out a 64th of a pixel apart depending on the
// sizes the face was last used at, so the same picture replayed twice, or on two threads, greyed the
// edges of its large texts differently. Glyphs rendered at their own size do not depend on what came
// before; Qt renders every size up to this one so when told before its first text.
[[maybe_unused]] const bool glyphen_gerendert = [] {
  fuer_qt_setzen("QT_MAX_CACHED_GLYPH_SIZE", "1024");
  return true;
}();

}  // namespace

QFont schrift_fuer(const QString& name, int pixelhoehe, bool fett) {
  QFont f(name);
  f.setPixelSize(std::max(1, pixelhoehe));
  f.setBold(fett);
  f.setKerning(false);  // the width of a text is the sum of its advances, as a metafile reader sees it
  // Laid out from the advances alone, the picture's Latin texts come out glyph for glyph as shaped, and
  // Qt neither builds a shaper for each size of the picture nor shapes each text anew.
  f.setStyleStrategy(QFont::PreferNoShaping);
  return f;
}

// ---------------------------------------------------------------------------------------------
// Bild

Bild::Bild() : generation_(neue_generation()) {}

Bild::Bild(int breite, int hoehe, Grundschrift schrift)
    : breite_(breite), hoehe_(hoehe), schrift_(std::move(schrift)), generation_(neue_generation()) {}

int Bild::breite() const { return breite_; }
int Bild::hoehe() const { return hoehe_; }
std::size_t Bild::anzahl() const { return ops_.size(); }
std::uint64_t Bild::generation() const { return generation_; }
const Grundschrift& Bild::grundschrift() const { return schrift_; }
Zeichenstand Bild::grundstand() const { return Zeichenstand(schrift_); }

void Bild::leeren() {
  // clear() keeps the capacity: the next pictures of similar size allocate nothing
  ops_.clear();
  punkte_.clear();
  polygone_.clear();
  textzeichen_.clear();
  texte_.clear();
  generation_ = neue_generation();
  schreiber_ = 0;
}

std::size_t Bild::speicherbedarf() const {
  return sizeof(Bild) + ops_.capacity() * sizeof(detail::Op) + punkte_.capacity() * sizeof(QPoint) +
         polygone_.capacity() * sizeof(detail::Folge) +
         static_cast<std::size_t>(textzeichen_.capacity()) * sizeof(QChar) + texte_.capacity() * sizeof(detail::Folge);
}

Bild::Operation Bild::operation(std::size_t i) const {
  const detail::Op& op = ops_.at(i);
  Operation o{};  // the fields an operation does not use stay zero
  o.art = art_von(op);
  BildLeser leser{*this};
  Zeichenstand s = grundstand();
  switch (o.art) {
    case Art::anfang: break;
    case Art::stift:
      stift_auspacken(op, s);
      o.farbe = s.stiftfarbe;
      o.breite = s.stiftbreite;
      o.stiftstil = s.stiftstil;
      o.modus = s.stiftmodus;
      break;
    case Art::pinsel:
      pinsel_auspacken(op, s);
      o.farbe = s.pinselfarbe;
      o.pinselstil = s.pinselstil;
      break;
    case Art::schrift:
      schrift_auspacken(op, s);
      o.farbe = s.schriftfarbe;
      o.schriftname = schrift_.name;
      o.pixelhoehe = s.pixelhoehe;
      o.fett = s.fett;
      break;
    case Art::bewege:
    case Art::linie:
      o.x1 = op.x1;
      o.y1 = op.y1;
      break;
    case Art::rechteck:
      o.x1 = op.x1;
      o.y1 = op.y1;
      o.x2 = op.x2;
      o.y2 = op.y2;
      break;
    case Art::polygon: {
      std::size_t n = 0;
      const QPoint* p = leser.punkte(op, n);
      o.punkte.assign(p, p + n);
      break;
    }
    case Art::text:
      o.x1 = op.x1;
      o.y1 = op.y1;
      o.text = leser.text(op).toString();
      break;
  }
  return o;
}

// ---------------------------------------------------------------------------------------------
// Aufzeichnung

Aufzeichnung::Aufzeichnung(Bild& bild, bool ersetzen)
    : bild_(bild), soll_(bild.grundstand()), ist_(soll_), ppi_(bildschirm_ppi()), kennung_(neue_generation()) {
  if (ersetzen) bild_.leeren();
}

// Every operation is appended as it is made, so ending the recording has nothing left to do:
// an interrupted drawing keeps what was recorded before the fault.
Aufzeichnung::~Aufzeichnung() = default;

// The start mark resets replay to the default state. It is written lazily (a recording that draws
// nothing leaves the picture as it was) and again whenever another recording appended meanwhile.
void Aufzeichnung::beginnen() {
  if (bild_.schreiber_ == kennung_) return;
  bild_.ops_.push_back(op_mit(Art::anfang));
  bild_.schreiber_ = kennung_;
  ist_ = bild_.grundstand();
}

void Aufzeichnung::anhaengen(const detail::Op& op) { bild_.ops_.push_back(op); }

void Aufzeichnung::stift_farbe(Farbe f) { soll_.stiftfarbe = f & 0xFFFFFFu; }
void Aufzeichnung::stift_breite(int b) { soll_.stiftbreite = std::clamp(b, 0, 0xFFFF); }
void Aufzeichnung::stift_stil(Stiftstil s) { soll_.stiftstil = s; }
void Aufzeichnung::stift_modus(Stiftmodus m) { soll_.stiftmodus = m; }
void Aufzeichnung::pinsel_farbe(Farbe f) { soll_.pinselfarbe = f & 0xFFFFFFu; }
void Aufzeichnung::pinsel_stil(Pinselstil s) { soll_.pinselstil = s; }
void Aufzeichnung::schrift_groesse(int punkte) {
  const long h = std::lround(static_cast<double>(punkte) * ppi_ / 72.0);
  soll_.pixelhoehe = static_cast<int>(std::clamp<long>(h, 1, 0xFFFF));
}
void Aufzeichnung::schrift_farbe(Farbe f) { soll_.schriftfarbe = f & 0xFFFFFFu; }
void Aufzeichnung::schrift_fett(bool f) { soll_.fett = f; }
int Aufzeichnung::ppi() const { return ppi_; }

void Aufzeichnung::stift_sichern() {
  if (soll_.stift() == ist_.stift()) return;
  detail::Op op = op_mit(Art::stift);
  stift_packen(soll_, op);
  anhaengen(op);
  ist_.stift() = soll_.stift();
}

void Aufzeichnung::pinsel_sichern() {
  if (soll_.pinsel() == ist_.pinsel()) return;
  detail::Op op = op_mit(Art::pinsel);
  pinsel_packen(soll_, op);
  anhaengen(op);
  ist_.pinsel() = soll_.pinsel();
}

void Aufzeichnung::schrift_sichern() {
  if (soll_.schrift() == ist_.schrift()) return;
  detail::Op op = op_mit(Art::schrift);
  schrift_packen(soll_, op);
  anhaengen(op);
  ist_.schrift() = soll_.schrift();
}

void Aufzeichnung::ort_sichern() {
  if (soll_.x == ist_.x && soll_.y == ist_.y) return;
  detail::Op op = op_mit(Art::bewege);
  op.x1 = soll_.x;
  op.y1 = soll_.y;
  anhaengen(op);
  ist_.x = soll_.x;
  ist_.y = soll_.y;
}

void Aufzeichnung::bewege(int x, int y) {
  soll_.x = x;
  soll_.y = y;
}

void Aufzeichnung::linie(int x, int y) {
  beginnen();
  stift_sichern();
  pinsel_sichern();  // a dotted line fills its gaps with the brush colour
  ort_sichern();
  detail::Op op = op_mit(Art::linie);
  op.x1 = x;
  op.y1 = y;
  anhaengen(op);
  soll_.x = ist_.x = x;
  soll_.y = ist_.y = y;
}

void Aufzeichnung::rechteck(int x1, int y1, int x2, int y2) {
  beginnen();
  stift_sichern();
  pinsel_sichern();
  detail::Op op = op_mit(Art::rechteck);
  op.x1 = x1;
  op.y1 = y1;
  op.x2 = x2;
  op.y2 = y2;
  anhaengen(op);
}

void Aufzeichnung::polygon(const std::vector<QPoint>& punkte) {
  if (punkte.size() < 2) return;  // nothing a polygon could show
  beginnen();
  stift_sichern();
  pinsel_sichern();
  detail::Op op = op_mit(Art::polygon);
  op.x1 = static_cast<std::int32_t>(bild_.polygone_.size());
  bild_.polygone_.push_back(
      {static_cast<std::uint32_t>(bild_.punkte_.size()), static_cast<std::uint32_t>(punkte.size())});
  bild_.punkte_.insert(bild_.punkte_.end(), punkte.begin(), punkte.end());
  anhaengen(op);
}

void Aufzeichnung::text(int x, int y, const QString& text) {
  if (text.isEmpty()) return;
  beginnen();
  pinsel_sichern();  // the opaque box under the text has the brush colour
  schrift_sichern();
  detail::Op op = op_mit(Art::text);
  op.x1 = x;
  op.y1 = y;
  op.x2 = static_cast<std::int32_t>(bild_.texte_.size());
  bild_.texte_.push_back(
      {static_cast<std::uint32_t>(bild_.textzeichen_.size()), static_cast<std::uint32_t>(text.size())});
  bild_.textzeichen_.append(text);
  anhaengen(op);
}

int Aufzeichnung::text_breite(const QString& text) const {
  return QFontMetrics(schrift_fuer(bild_.schrift_.name, soll_.pixelhoehe, soll_.fett)).horizontalAdvance(text);
}

int Aufzeichnung::text_hoehe() const {
  return QFontMetrics(schrift_fuer(bild_.schrift_.name, soll_.pixelhoehe, soll_.fett)).height();
}

// ---------------------------------------------------------------------------------------------
// Durchlauf

void Durchlauf::zuruecksetzen() { frisch_ = true; }
const Zeichenstand& Durchlauf::stand() const { return stand_; }

void Durchlauf::laufen_(const Bild& bild, std::size_t von, std::size_t bis, void* f, Rueckruf rueckruf) {
  if (frisch_) {
    stand_ = bild.grundstand();
    frisch_ = false;
  }
  bis = std::min(bis, bild.anzahl());
  const BildLeser leser{bild};
  const std::vector<detail::Op>& ops = leser.ops();
  // whoever draws may be new to this walk (another painter, another stretch): everything counts as set
  unsigned geaendert = aenderung::alles;
  for (std::size_t i = von; i < bis; ++i) {
    const detail::Op& op = ops[i];
    Zeichnung z{art_von(op), i, 0, 0, 0, 0, nullptr, 0, {}, geaendert};
    switch (z.art) {
      case Art::anfang:
        stand_ = bild.grundstand();
        geaendert = aenderung::alles;
        continue;
      case Art::stift:
        stift_auspacken(op, stand_);
        geaendert |= aenderung::stift;
        continue;
      case Art::pinsel:
        pinsel_auspacken(op, stand_);
        geaendert |= aenderung::pinsel;
        continue;
      case Art::schrift:
        schrift_auspacken(op, stand_);
        geaendert |= aenderung::schrift;
        continue;
      case Art::bewege:
        stand_.x = op.x1;
        stand_.y = op.y1;
        continue;
      case Art::linie:
        z.x1 = stand_.x;
        z.y1 = stand_.y;
        z.x2 = op.x1;
        z.y2 = op.y1;
        break;
      case Art::rechteck:
        z.x1 = op.x1;
        z.y1 = op.y1;
        z.x2 = op.x2;
        z.y2 = op.y2;
        break;
      case Art::polygon: z.punkte = leser.punkte(op, z.anzahl); break;
      case Art::text:
        z.x1 = op.x1;
        z.y1 = op.y1;
        z.text = leser.text(op);
        break;
    }
    rueckruf(f, z, stand_);
    geaendert = 0;
    if (z.art == Art::linie) {
      stand_.x = z.x2;
      stand_.y = z.y2;
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Abspieler

namespace {

// A text this close (picture pixels) to a line beside it stands against the line: an axis' ticks and
// numbers, a guide and its value.
constexpr int anliegen = 12;

struct Anlage {
  int waagrecht = 0, senkrecht = 0;
};

// The side of a text that stands against a line: it stays there when the text grows.
Anlage anlage(const QRect& k, std::span<const QRect> striche) {
  Anlage a;
  for (const QRect& l : striche) {
    const bool zeilen = l.top() <= k.bottom() && l.bottom() >= k.top();
    const bool spalten = l.left() <= k.right() && l.right() >= k.left();
    if (a.waagrecht == 0 && zeilen && l.left() > k.right() && l.left() - k.right() <= anliegen) a.waagrecht = 1;
    if (a.waagrecht == 0 && zeilen && l.right() < k.left() && k.left() - l.right() <= anliegen) a.waagrecht = -1;
    if (a.senkrecht == 0 && spalten && l.bottom() < k.top() && k.top() - l.bottom() <= anliegen) a.senkrecht = -1;
    if (a.senkrecht == 0 && spalten && l.top() > k.bottom() && l.top() - k.bottom() <= anliegen) a.senkrecht = 1;
  }
  return a;
}

// An upright or level line in picture pixels; a slanted one names no side.
std::optional<QRect> strich(const Zeichnung& z) {
  if (z.x1 != z.x2 && z.y1 != z.y2) return std::nullopt;
  return QRect(QPoint(std::min(z.x1, z.x2), std::min(z.y1, z.y2)), QPoint(std::max(z.x1, z.x2), std::max(z.y1, z.y2)));
}

// Where text_zeichnen puts a text at (x, y) of the target: its box in the normal font grown to the larger
// one away from the line it stands against.
QRect zoomkasten(int x, int y, QPoint ecke, double sx, double sy, const QRect& rahmen, const QFontMetrics& normal,
                 const QFontMetrics& gross, const QString& text, std::span<const QRect> striche) {
  const QRect kasten(x, y, normal.horizontalAdvance(text), normal.height());
  // Back in picture pixels. Into a target without width or height (a window collapsed to its title bar)
  // the box covers everything right of and below its corner: it ends at the last int, where no line lies
  // beyond it, and a corner near the end of int does not run past it either.
  const auto ende = [](int anfang, int laenge, double s) {
    const double n = std::max(1.0, std::ceil(laenge / std::max(s, 1e-9)));
    return static_cast<int>(std::min(anfang + n - 1, static_cast<double>(std::numeric_limits<int>::max())));
  };
  const QRect im_bild(ecke, QPoint(ende(ecke.x(), kasten.width(), sx), ende(ecke.y(), kasten.height(), sy)));
  const Anlage a = anlage(im_bild, striche);
  return vergroesserter_textkasten(kasten, QSize(gross.horizontalAdvance(text), gross.height()), rahmen, a.waagrecht,
                                   a.senkrecht);
}

}  // namespace

// Picture pixel u lands on L + floor(u * (R - L) / (w + 1)): the frame 0..w fills the target.
struct Abspieler::Abbildung {
  std::int64_t l, t, zx, nx, zy, ny;
  double sx, sy;
  bool raster;  // pixel device: end pixels are cut exactly
  std::int64_t x64(int u) const { return l + abrunden_geteilt(u * zx, nx); }
  std::int64_t y64(int v) const { return t + abrunden_geteilt(v * zy, ny); }
  int x(int u) const { return auf_int(x64(u)); }
  int y(int v) const { return auf_int(y64(v)); }
  // the centre of picture pixel u (fractions allowed), where a wide pen is laid
  double xm(double u) const { return static_cast<double>(l) + (u + 0.5) * sx; }
  double ym(double v) const { return static_cast<double>(t) + (v + 0.5) * sy; }
  QRect rahmen() const {
    return QRect(QPoint(auf_int(l), auf_int(t)), QPoint(auf_int(l + zx) - 1, auf_int(t + zy) - 1));
  }
};

Abspieler::Abspieler() = default;

void Abspieler::zuruecksetzen() {
  durchlauf_.zuruecksetzen();
  striche_.clear();
}

void Abspieler::vorspulen(const Bild& bild, std::size_t bis) {
  zuruecksetzen();
  durchlauf_.laufen(bild, 0, bis, [&](const Zeichnung& z, const Zeichenstand&) {
    if (darstellung_.zoom != 1.0 && z.art == Art::linie)
      if (const auto l = strich(z)) striche_.push_back(*l);
  });
}

void Abspieler::darstellung_setzen(const Darstellung& d) {
  darstellung_ = d;
  figur_geaendert_ = pinsel_geaendert_ = schrift_geaendert_ = true;
}

std::size_t Abspieler::ausgelassen() const { return ausgelassen_; }

void Abspieler::abbruch_setzen(const std::atomic<bool>* abbruch) { abbruch_ = abbruch; }

bool Abspieler::eigene_schraffur() const { return darstellung_.zoom > 1.0; }

void Abspieler::figur_vorbereiten(QPainter& maler, const Abbildung& ab, const Zeichenstand& s) {
  const bool xor_stift = s.stiftmodus == Stiftmodus::xor_modus;
  if (figur_geaendert_) {
    const double zoom = xor_stift ? 1.0 : darstellung_.zoom;
    skalierte_breite_ = skalierte_stiftbreite(s, ab.sx, ab.sy, zoom);
    // For the projector a solid line is never thinner than 3 pixels of the target.
    if (zoom > 1.0 && s.stiftstil == Stiftstil::durchgezogen) skalierte_breite_ = std::max(skalierte_breite_, 3);
    stift_ = QPen(qfarbe(s.stiftfarbe));
    stift_.setWidth(skalierte_breite_);
    stift_.setJoinStyle(Qt::MiterJoin);
    stift_.setCapStyle(Qt::FlatCap);
    if (s.stiftstil == Stiftstil::gepunktet) stift_.setDashPattern({3, 3});
    if (s.stiftstil == Stiftstil::gestrichelt) stift_.setDashPattern({9, 3});
    // A vector device (SVG) has no pixels of its own: every pen is laid through pixel centres as a wide
    // one is, and an even width half a pixel further on, where the raster replay puts it, so that a
    // renderer covers whole pixels instead of greying two half ones.
    durch_mitten_ = skalierte_breite_ > 1 || !ab.raster;
    versatz_ = !ab.raster && skalierte_breite_ % 2 == 0 ? 0.5 : 0.0;
    figur_geaendert_ = false;
  }
  if (pinsel_geaendert_) {
    const Qt::BrushStyle stil = s.pinselstil == Pinselstil::vorwaerts_diagonal     ? Qt::FDiagPattern
                                : s.pinselstil == Pinselstil::rueckwaerts_diagonal ? Qt::BDiagPattern
                                                                                   : Qt::SolidPattern;
    pinsel_ = QBrush(qfarbe(s.pinselfarbe), stil);
    if (stil != Qt::SolidPattern && darstellung_.geraet != 1)
      pinsel_.setTransform(QTransform::fromScale(darstellung_.geraet, darstellung_.geraet));
    hintergrund_ = QBrush(qfarbe(s.pinselfarbe));
    pinsel_geaendert_ = false;
  }
  maler.setPen(stift_);
  maler.setBrush(pinsel_);
  // A solid brush also fills the gaps of a dotted pen; a hatched one leaves the picture visible.
  if (s.pinselstil == Pinselstil::voll) {
    maler.setBackgroundMode(Qt::OpaqueMode);
    maler.setBackground(hintergrund_);
  } else {
    maler.setBackgroundMode(Qt::TransparentMode);
  }
  maler.setCompositionMode(xor_stift ? QPainter::RasterOp_SourceXorDestination : QPainter::CompositionMode_SourceOver);
  // The XOR pen stays aliased: drawn twice, it must hit exactly the same pixels.
  maler.setRenderHint(QPainter::Antialiasing, darstellung_.zoom > 1.0 && !xor_stift);
}

// The hatch of the presentation rendering: the platform's hatch lines 8 pixels apart, drawn by us at that
// spacing times the ratio and the zoom, antialiased, so that it opens up for the projector.
void Abspieler::schraffieren(QPainter& maler, const QPainterPath& flaeche, const Zeichenstand& s) {
  const double massstab = darstellung_.zoom * darstellung_.geraet;
  const double abstand = 8.0 * massstab;
  // Only the part on the device gets lines: an area reaching far beyond the picture would otherwise get
  // billions of them (gigabytes of SVG text), all clipped away.
  QRectF r = flaeche.boundingRect();
  if (const QPaintDevice* geraet = maler.device(); geraet != nullptr && maler.deviceTransform().isInvertible()) {
    const QRectF sicht = maler.deviceTransform().inverted().mapRect(QRectF(0, 0, geraet->width(), geraet->height()));
    r = r.intersected(sicht.adjusted(-abstand, -abstand, abstand, abstand));
  }
  if (r.isEmpty()) return;
  maler.save();
  maler.setClipPath(flaeche, Qt::IntersectClip);
  QPen linie(qfarbe(s.pinselfarbe));
  linie.setWidthF(std::max(1.0, std::floor(massstab)));
  linie.setCapStyle(Qt::FlatCap);
  maler.setPen(linie);
  maler.setBrush(Qt::NoBrush);
  // Forward: lines falling from upper left to lower right (x - y constant); backward: rising (x + y).
  const bool vorwaerts = s.pinselstil == Pinselstil::vorwaerts_diagonal;
  const double h = r.height();
  const double von = std::floor((vorwaerts ? r.left() - r.bottom() : r.left() + r.top()) / abstand) * abstand;
  const double bis = vorwaerts ? r.right() - r.top() : r.right() + r.bottom();
  for (double k = von; k <= bis + abstand; k += abstand) {
    if (vorwaerts)
      maler.drawLine(QLineF(k + r.top(), r.top(), k + r.top() + h, r.bottom()));
    else
      maler.drawLine(QLineF(k - r.top(), r.top(), k - r.top() - h, r.bottom()));
  }
  maler.restore();
}

namespace {

// A moment's wait of a thread that waits awake.
inline void kurz_warten() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#else
  std::this_thread::yield();
#endif
}

// What the presentation sets into the pixels: a convex figure's hatch (with its solid border, or without
// a border of its own), or a wide line, whose corners are its rectangle's.
struct Direkt {
  std::vector<QPointF> ecken;
  bool vorwaerts = false;
  double abstand = 0, linie = 0;
  QRgb pinsel = 0;
  bool rand = false;  // a solid border set with the hatch
  double breite = 0, gehrung = 0;
  QRgb stift = 0;
  bool strich = false;  // a wide line: ecken is its rectangle, filled in `stift`

  static Direkt strich_von(std::vector<QPointF> rechteck, QRgb farbe) {
    Direkt d;
    d.ecken = std::move(rechteck);
    d.stift = farbe;
    d.strich = true;
    return d;
  }
  void setzen(const deckung::Pixel& p, deckung::Zeilenwahl wahl = {}) const {
    if (strich)
      deckung::fuellen(p, ecken, stift, wahl);
    else if (rand)
      deckung::schraffieren_umranden(p, ecken, vorwaerts, abstand, linie, pinsel, breite, gehrung, stift, wahl);
    else
      deckung::schraffieren(p, ecken, vorwaerts, abstand, linie, pinsel, wahl);
  }
};

}  // namespace

// The figures set into the pixels during one presentation replay, each by several threads at once, each
// thread on its own rows: the replay's thread sets its rows of a figure as it comes, the others follow
// at most `platz` figures behind. Rows are apart, so the order of the figures holds on each of them;
// before the painter draws anything the replay waits until all are done. A thread that has caught up
// sleeps, and only then is it woken: a wake-up for each figure would cost more than its rows.
struct Abspieler::Baender {
  static constexpr std::size_t platz = 256;

  Baender(QImage& bild, unsigned faeden, const std::atomic<bool>* abbruch)
      : pixel_(deckung::Pixel::von(bild)),
        teile_(static_cast<int>(faeden) + 1),
        abbruch_(abbruch),
        erledigt_(new std::atomic<std::size_t>[faeden]),
        faeden_(faeden) {
    for (unsigned i = 0; i < faeden; ++i) erledigt_[i] = 0;
    for (unsigned i = 0; i < faeden; ++i) arbeiter_.emplace_back([this, i] { arbeiten(i); });
  }
  ~Baender() {
    abwarten();
    {
      std::lock_guard<std::mutex> sperre(mutex_);
      ende_ = true;
    }
    neu_.notify_all();
    for (std::thread& t : arbeiter_) t.join();
  }

  void stellen(Direkt d) {
    const std::size_t g = gestellt_.load(std::memory_order_relaxed);
    // its place is free once every thread is done with the figure that had it
    warten_bis([&] { return langsamster() + platz > g; });
    auftraege_[g % platz] = std::move(d);
    gestellt_.store(g + 1);
    if (schlafend_.load() > 0) {
      { std::lock_guard<std::mutex> sperre(mutex_); }
      neu_.notify_all();
    }
    auftraege_[g % platz].setzen(pixel_, deckung::Zeilenwahl{0, teile_});
  }

  void abwarten() {
    const std::size_t g = gestellt_.load(std::memory_order_relaxed);
    warten_bis([&] { return langsamster() == g; });
  }

 private:
  std::size_t langsamster() const {
    std::size_t l = std::numeric_limits<std::size_t>::max();
    for (unsigned i = 0; i < faeden_; ++i) l = std::min(l, erledigt_[i].load());
    return l;
  }

  // Set under the lock before the condition is checked there, and read by the threads after they count
  // a figure as done: one of the two sees the other's, so no wake-up is lost and none costs a lock.
  template <class F>
  void warten_bis(F&& bedingung) {
    if (bedingung()) return;
    std::unique_lock<std::mutex> sperre(mutex_);
    replay_wartet_ = true;
    weiter_.wait(sperre, bedingung);
    replay_wartet_ = false;
  }

  void arbeiten(unsigned i) {
    const deckung::Zeilenwahl wahl{static_cast<int>(i) + 1, teile_};
    for (std::size_t n = 0;; ++n) {
      // the next figure mostly comes within the time its rows take: waited for awake a while first
      for (int runde = 0; runde < 4000 && gestellt_.load(std::memory_order_relaxed) <= n; ++runde) kurz_warten();
      if (gestellt_.load() <= n) {
        std::unique_lock<std::mutex> sperre(mutex_);
        ++schlafend_;
        neu_.wait(sperre, [&] { return ende_ || gestellt_.load() > n; });
        --schlafend_;
        if (gestellt_.load() <= n) return;
      }
      if (abbruch_ == nullptr || !abbruch_->load(std::memory_order_relaxed)) auftraege_[n % platz].setzen(pixel_, wahl);
      erledigt_[i].store(n + 1);
      // the replay waits rarely: for room, or for the last figures before it draws
      if (replay_wartet_.load()) {
        { std::lock_guard<std::mutex> sperre(mutex_); }
        weiter_.notify_all();
      }
    }
  }

  const deckung::Pixel pixel_;
  const int teile_;
  const std::atomic<bool>* abbruch_;
  Direkt auftraege_[platz];
  std::atomic<std::size_t> gestellt_ = 0;
  std::unique_ptr<std::atomic<std::size_t>[]> erledigt_;  // by each thread
  const unsigned faeden_;
  std::atomic<int> schlafend_ = 0;  // threads waiting for a figure
  std::mutex mutex_;
  std::condition_variable neu_, weiter_;  // a figure set (for the threads), one done (for the replay)
  std::atomic<bool> replay_wartet_ = false;
  bool ende_ = false;
  std::vector<std::thread> arbeiter_;  // last: they start once everything they use is there
};

// Hatch and border of a convex figure set straight into the image's own pixels; false where Qt draws them.
bool Abspieler::direkt_zeichnen(QPainter& maler, const QPolygonF& ecken, const Zeichenstand& s) {
  if (s.pinselstil == Pinselstil::voll || !direkt_ueber_pixel(maler, s) || !deckung::konvexe_ecken(ecken, konvex_)) {
    baender_abwarten();
    return false;
  }
  const double massstab = darstellung_.zoom * darstellung_.geraet;
  const bool rand = s.stiftstil == Stiftstil::durchgezogen;
  Direkt d;
  d.ecken = konvex_;
  d.vorwaerts = s.pinselstil == Pinselstil::vorwaerts_diagonal;
  d.abstand = 8.0 * massstab;
  d.linie = std::max(1.0, std::floor(massstab));
  d.pinsel = qfarbe(s.pinselfarbe).rgba();
  d.rand = rand;
  d.breite = skalierte_breite_;
  d.gehrung = stift_.miterLimit();
  d.stift = qfarbe(s.stiftfarbe).rgba();
  if (baender_) {
    baender_->stellen(std::move(d));
  } else {
    d.setzen(deckung::Pixel::von(*static_cast<QImage*>(maler.device())));
  }
  if (!rand) {
    baender_abwarten();
    maler.setBrush(Qt::NoBrush);
    maler.drawPolygon(ecken, Qt::OddEvenFill);
  }
  return true;
}

// A solid wide line of the presentation set straight into the pixels: its rectangle (flat ends, as Qt
// strokes it) filled by each pixel's area. False where Qt draws it.
bool Abspieler::strich_direkt(QPainter& maler, QLineF l, const Zeichenstand& s) {
  if (s.stiftstil != Stiftstil::durchgezogen || !direkt_ueber_pixel(maler, s)) return false;
  // ends far outside cut first: the rectangle's corners then stay exact
  const auto& bild = *static_cast<const QImage*>(maler.device());
  const double rand = skalierte_breite_ + 4.0;
  double ax = l.x1(), ay = l.y1(), bx = l.x2(), by = l.y2();
  if (!std::isfinite(ax) || !std::isfinite(ay) || !std::isfinite(bx) || !std::isfinite(by)) return false;
  if (!strecke_kappen(ax, ay, bx, by, -rand, std::max(bild.width(), bild.height()) + rand)) return true;
  const double dx = bx - ax, dy = by - ay, laenge = std::hypot(dx, dy);
  if (!(laenge > 0)) return true;  // nothing of a flat-ended line without length
  const QPointF n(-dy / laenge * skalierte_breite_ / 2, dx / laenge * skalierte_breite_ / 2);
  const QPointF a(ax, ay), b(bx, by);
  Direkt d = Direkt::strich_von({a + n, b + n, b - n, a - n}, qfarbe(s.stiftfarbe).rgba());
  if (baender_)
    baender_->stellen(std::move(d));
  else
    d.setzen(deckung::Pixel::von(*static_cast<QImage*>(maler.device())));
  return true;
}

void Abspieler::baender_abwarten() {
  if (baender_) baender_->abwarten();
}

namespace {

// Which pixels of an 8 x 8 period the platform's hatch sets, taken from its own brush at origin 0.
struct Schraffurmuster {
  std::uint8_t zeile[8];  // bit i: column i
};

const Schraffurmuster& schraffurmuster(Pinselstil stil) {
  static const auto muster_von = [](Qt::BrushStyle qstil) {
    QImage kachel(8, 8, QImage::Format_RGB32);
    kachel.fill(Qt::white);
    {
      QPainter maler(&kachel);
      maler.fillRect(kachel.rect(), QBrush(Qt::black, qstil));
    }
    Schraffurmuster m{};
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x)
        if (kachel.pixel(x, y) != QColor(Qt::white).rgb()) m.zeile[y] |= static_cast<std::uint8_t>(1u << x);
    return m;
  };
  static const Schraffurmuster vorwaerts = muster_von(Qt::FDiagPattern);
  static const Schraffurmuster rueckwaerts = muster_von(Qt::BDiagPattern);
  return stil == Pinselstil::vorwaerts_diagonal ? vorwaerts : rueckwaerts;
}

// The device pixels per pattern pixel at a whole-number ratio, where Qt's scaled pattern repeats each of its
// pixels in a square of that many; 0 at any other ratio.
int schraffurfaktor(double geraet) {
  return geraet >= 1 && geraet <= 8 && geraet == std::floor(geraet) ? static_cast<int>(geraet) : 0;
}

bool vierbyte_format(QImage::Format f) {
  return f == QImage::Format_RGB32 || f == QImage::Format_ARGB32 || f == QImage::Format_ARGB32_Premultiplied;
}

}  // namespace

// A hatch fills an eighth of its figure's pixels. Qt's pattern brush blends every pixel of every span
// through the texture, and hands a large figure's spans to its thread pool; here the figure is filled
// solid into a mask (the same rasteriser, so the same pixels) and only the hatch's own pixels of it
// are set. Only where that is plainly the same: the image's own pixels, untransformed and unclipped,
// a pattern unscaled or scaled by a whole number, copied on.
namespace {

// The painter writes an image's own pixels as they are: untransformed, unclipped, opaque.
bool auf_eigene_pixel(const QPainter& maler) {
  const QPaintDevice* geraet = maler.device();
  if (geraet == nullptr || geraet->devType() != QInternal::Image) return false;
  const auto* bild = static_cast<const QImage*>(geraet);
  return vierbyte_format(bild->format()) && bild->devicePixelRatio() == 1.0 && maler.deviceTransform().isIdentity() &&
         !maler.hasClipping() && maler.opacity() == 1.0 && bild->isDetached();
}

}  // namespace

// The presentation's hatch and a solid border straight into the pixels: a copying pen onto the image's
// own pixels, which the raster replay and the PNG export paint; a vector device or a clip keeps Qt's.
bool Abspieler::direkt_ueber_pixel(const QPainter& maler, const Zeichenstand& s) const {
  if (!eigene_schraffur() || s.stiftmodus != Stiftmodus::kopieren) return false;
  if (!auf_eigene_pixel(maler) || maler.compositionMode() != QPainter::CompositionMode_SourceOver) return false;
  const QImage::Format f = static_cast<const QImage*>(maler.device())->format();
  return f == QImage::Format_RGB32 || f == QImage::Format_ARGB32_Premultiplied;
}

// Below this many figures the threads cost more than they save.
constexpr std::size_t baender_ab = 64;

void Abspieler::baender_starten(const QPainter& maler, const Bild& bild, std::size_t bis) {
  if (!eigene_schraffur() || !auf_eigene_pixel(maler)) return;
  const int kerne = QThread::idealThreadCount();
  if (kerne < 2) return;
  std::size_t n = 0;
  Durchlauf suche;
  suche.laufen(bild, 0, bis, [&](const Zeichnung& z, const Zeichenstand& s) {
    n += ((z.art == Art::polygon || z.art == Art::rechteck) && s.pinselstil != Pinselstil::voll) ||
         (z.art == Art::linie && s.stiftstil == Stiftstil::durchgezogen && s.stiftmodus == Stiftmodus::kopieren);
  });
  if (n < baender_ab) return;
  baender_ = std::make_unique<Baender>(*static_cast<QImage*>(maler.device()),
                                       static_cast<unsigned>(std::min(3, kerne - 1)), abbruch_);
}

bool Abspieler::schraffur_ueber_maske(const QPainter& maler, const Zeichenstand& s) const {
  if (s.pinselstil == Pinselstil::voll || s.stiftmodus != Stiftmodus::kopieren) return false;
  if (darstellung_.zoom != 1.0 || schraffurfaktor(darstellung_.geraet) == 0) return false;
  return auf_eigene_pixel(maler) && maler.brushOrigin() == QPoint(0, 0) &&
         maler.compositionMode() == QPainter::CompositionMode_SourceOver &&
         !maler.testRenderHint(QPainter::Antialiasing);
}

namespace {

// The columns of each row of `kasten` that a filled polygon can reach, into links/rechts (empty rows:
// links > rechts). At a row's sample height the area lies between two of its edges, so the edges'
// reach over the row and a row either side bounds it; a two-pixel margin covers the rasteriser's
// rounding. A figure's bounding box is twice a triangle's area: the hatch then tests half the pixels.
void zeilen_eingrenzen(std::span<const QPointF> ecken, const QRect& kasten, std::vector<int>& links,
                       std::vector<int>& rechts) {
  const int zeilen = kasten.height();
  links.assign(static_cast<std::size_t>(zeilen), std::numeric_limits<int>::max());
  rechts.assign(static_cast<std::size_t>(zeilen), std::numeric_limits<int>::min());
  const double xmin = kasten.left() - 4.0, xmax = kasten.right() + 4.0;
  // cut towards zero, three pixels cover both the rounding and the margin
  const auto eintragen = [&](int zeile, double a, double b) {
    if (a > b) std::swap(a, b);
    const int l = static_cast<int>(std::clamp(a, xmin, xmax)) - 3;
    const int r = static_cast<int>(std::clamp(b, xmin, xmax)) + 3;
    const auto i = static_cast<std::size_t>(zeile - kasten.top());
    links[i] = std::min(links[i], l);
    rechts[i] = std::max(rechts[i], r);
  };
  for (std::size_t k = 0; k < ecken.size(); ++k) {
    const QPointF p = ecken[k], q = ecken[(k + 1) % ecken.size()];
    const double y0 = std::min(p.y(), q.y()), y1 = std::max(p.y(), q.y());
    const int von = static_cast<int>(std::max(std::floor(y0) - 2, double(kasten.top())));
    const int bis = static_cast<int>(std::min(std::ceil(y1) + 2, double(kasten.bottom())));
    if (p.y() == q.y()) {
      for (int zeile = von; zeile <= bis; ++zeile) eintragen(zeile, p.x(), q.x());
      continue;
    }
    // the edge's part within the rows zeile - 1 .. zeile + 1
    const double steigung = (q.x() - p.x()) / (q.y() - p.y());
    const auto x_bei = [&](double y) { return p.x() + (y - p.y()) * steigung; };
    for (int zeile = von; zeile <= bis; ++zeile) {
      const double a = std::max(zeile - 1.0, y0), b = std::min(zeile + 2.0, y1);
      if (a <= b) eintragen(zeile, x_bei(a), x_bei(b));
    }
  }
}

// Whether a polygon is convex: it turns one way at every corner and goes round once (its edges change
// between left and right, and between up and down, at most twice each). Such a figure fills each row
// in one run of pixels, whatever the rasteriser's rounding.
bool konvex(std::span<const QPointF> p) {
  const std::size_t n = p.size();
  if (n <= 3) return true;
  const auto vorzeichen = [](double v) { return (v > 0) - (v < 0); };
  int drehung = 0;
  int wechsel[2] = {0, 0}, erstes[2] = {0, 0}, letztes[2] = {0, 0};
  for (std::size_t i = 0; i < n; ++i) {
    const QPointF a = p[i], b = p[(i + 1) % n], c = p[(i + 2) % n];
    const int dreht = vorzeichen((b.x() - a.x()) * (c.y() - b.y()) - (b.y() - a.y()) * (c.x() - b.x()));
    if (dreht != 0) {
      if (drehung != 0 && dreht != drehung) return false;
      drehung = dreht;
    }
    const int richtung[2] = {vorzeichen(b.x() - a.x()), vorzeichen(b.y() - a.y())};
    for (int k = 0; k < 2; ++k) {
      if (richtung[k] == 0) continue;
      if (erstes[k] == 0) erstes[k] = richtung[k];
      if (letztes[k] != 0 && richtung[k] != letztes[k]) ++wechsel[k];
      letztes[k] = richtung[k];
    }
  }
  for (int k = 0; k < 2; ++k)
    if (letztes[k] != erstes[k]) ++wechsel[k];
  return wechsel[0] <= 2 && wechsel[1] <= 2;
}

struct Lauf {
  int l = 0, r = -1;  // r < l: none
};

// The run of pixels marked `marke` in a mask row within [links, rechts], found from the run of the row
// before: a convex figure's rows are one run each, and its ends move little from row to row, so mostly
// only the pixels between the old and the new ends are read. False for a row without one.
bool lauf_folgen(const QRgb* m, QRgb marke, int links, int rechts, Lauf& lauf) {
  const auto markiert = [&](int x) { return m[x] == marke; };
  const bool vorher = lauf.r >= lauf.l;
  int start = -1;
  if (vorher) {
    for (int x = lauf.l; x <= lauf.r && start < 0; ++x)
      if (markiert(x)) start = x;
  }
  for (int x = links; x <= rechts && start < 0; ++x)
    if (markiert(x)) start = x;
  if (start < 0) {
    lauf = Lauf{};
    return false;
  }
  int l = start;
  while (l > links && markiert(l - 1)) --l;
  int r = vorher && lauf.r >= start ? lauf.r : start;
  if (markiert(r)) {
    while (r < rechts && markiert(r + 1)) ++r;
  } else {
    while (!markiert(r)) --r;  // ends at start at the latest
  }
  lauf = Lauf{l, r};
  return true;
}

// The rows and columns of the image a figure's mask can reach: its box cut to the image before rounding
// (corners may lie far outside), a pixel's margin for the rounding.
QRect maskenkasten(const QRectF& umriss, const QRect& bild) {
  const QRectF rahmen = QRectF(bild).adjusted(-2, -2, 2, 2);
  const QRectF weit = umriss.normalized().adjusted(-1, -1, 1, 1).intersected(rahmen);
  return weit.isEmpty() ? QRect() : weit.toAlignedRect().intersected(bild);
}

bool gleich(const QPolygonF& a, const QPolygonF& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](const QPointF& p, const QPointF& q) { return p.x() == q.x() && p.y() == q.y(); });
}

}  // namespace

QPainter& Abspieler::Markenmaske::naechste(QSize groesse) {
  if (bild.isNull() || bild.size() != groesse) {
    maler.reset();
    bild = QImage(groesse, QImage::Format_ARGB32_Premultiplied);
    bild.fill(0);
    marke = 0xff000000u;
  }
  // all 2^24 marks used: the mask cleared and counted afresh
  if (++marke == 0) {
    maler.reset();
    bild.fill(0);
    marke = 0xff000001u;
  }
  if (!maler) {
    maler = std::make_unique<QPainter>(&bild);
    maler->setPen(Qt::NoPen);
  }
  maler->setBrush(QColor::fromRgb(marke));
  return *maler;
}

// A convex hatched polygon of a whole replay, its area filled into a mask and its rows' runs found ahead.
struct Abspieler::Vorab {
  std::size_t index;
  bool gleitend;                // filled through its corners as they are (pixel centres), else as whole pixels
  QPolygon ganz;                // the whole-pixel corners
  QPolygonF ecken;              // the corners it fills with
  QRect kasten;                 // what maskenkasten gives for it
  std::vector<Lauf> laeufe;     // one a row of kasten
  bool gueltig = false;         // false: left undone (the replay was stopped)
  std::atomic<int> fertig = 0;  // int: waited for on its own address, without a lock
};

// Filling a hatched figure's area into the mask is most of a hatched replay's time, and the mask is the
// replay's own. So the convex hatched polygons of a whole replay are filled, each into a mask of another
// thread by the same rasteriser with the same painter, and their runs found as the replay finds them,
// at most `fenster` ahead of it; the replay then sets the hatch's pixels in the order of the picture.
// It takes one only where the corners, the box and the image are the ones it has computed itself.
struct Abspieler::Vorlauf {
  static constexpr unsigned fenster = 256;

  Vorlauf(std::deque<Vorab> a, QSize g, const std::atomic<bool>* abbruch, unsigned faeden)
      : groesse(g), flaechen(std::move(a)), abbruch_(abbruch) {
    for (unsigned i = 0; i < faeden; ++i) arbeiter.emplace_back([this] { arbeiten(); });
  }
  ~Vorlauf() {
    ende = true;
    verbraucht.store(std::numeric_limits<unsigned>::max());
    verbraucht.notify_all();
    for (std::thread& t : arbeiter) t.join();
  }

  // Figure `index`'s area when it is one of them, once it is there; null otherwise.
  const Vorab* abholen(std::size_t index) {
    while (zeiger < flaechen.size() && flaechen[zeiger].index < index) {
      std::vector<Lauf>().swap(flaechen[zeiger++].laeufe);
      verbraucht.store(static_cast<unsigned>(zeiger));
      // the threads waiting for room go on in steps, not one wake-up a figure
      if (zeiger % 32 == 0) verbraucht.notify_all();
    }
    if (zeiger == flaechen.size() || flaechen[zeiger].index != index) return nullptr;
    Vorab& v = flaechen[zeiger];
    v.fertig.wait(0, std::memory_order_acquire);
    return v.gueltig ? &v : nullptr;
  }

  const QSize groesse;  // of the masks, the image's

 private:
  void arbeiten() {
    Markenmaske maske;
    for (;;) {
      const unsigned i = naechste.fetch_add(1);
      if (i >= flaechen.size()) return;
      for (unsigned v = verbraucht.load(); i >= v + fenster && !ende; v = verbraucht.load()) verbraucht.wait(v);
      if (ende) return;
      Vorab& f = flaechen[i];
      if (abbruch_ == nullptr || !abbruch_->load(std::memory_order_relaxed)) {
        QPainter& maler = maske.naechste(groesse);
        if (f.gleitend)
          maler.drawPolygon(f.ecken, Qt::OddEvenFill);
        else
          maler.drawPolygon(f.ganz, Qt::OddEvenFill);
        const uchar* bits = maske.bild.constBits();
        const qsizetype zeile = maske.bild.bytesPerLine();
        f.laeufe.resize(static_cast<std::size_t>(f.kasten.height()));
        Lauf lauf;
        for (int y = f.kasten.top(); y <= f.kasten.bottom(); ++y) {
          const auto* p = reinterpret_cast<const QRgb*>(bits + y * zeile);
          if (!lauf_folgen(p, maske.marke, f.kasten.left(), f.kasten.right(), lauf)) lauf = Lauf{};
          f.laeufe[static_cast<std::size_t>(y - f.kasten.top())] = lauf;
        }
        f.gueltig = true;
      }
      f.fertig.store(1, std::memory_order_release);
      f.fertig.notify_one();
    }
  }

  std::deque<Vorab> flaechen;
  const std::atomic<bool>* abbruch_;
  std::size_t zeiger = 0;                              // the replay's place among flaechen
  std::atomic<unsigned> naechste = 0, verbraucht = 0;  // unsigned: waited for without a lock
  std::atomic<bool> ende = false;
  std::vector<std::thread> arbeiter;
};

Abspieler::~Abspieler() = default;

QRectF Abspieler::ecken_berechnen(const Abbildung& ab, const Zeichnung& z, bool durch_mitten, double versatz,
                                  QPolygon& ganz, QPolygonF& gleitend) {
  const QPoint* p = z.punkte;
  const int n = static_cast<int>(z.anzahl);
  gleitend.resize(n);
  if (durch_mitten) {
    for (int i = 0; i < n; ++i) gleitend[i] = QPointF(ab.xm(p[i].x()) + versatz, ab.ym(p[i].y()) + versatz);
    return gleitend.boundingRect();
  }
  ganz.resize(n);
  for (int i = 0; i < n; ++i) ganz[i] = QPoint(ab.x(p[i].x()), ab.y(p[i].y()));
  for (int i = 0; i < n; ++i) gleitend[i] = ganz[i];
  const QRect kasten = ganz.boundingRect();
  return QRectF(QPointF(kasten.left(), kasten.top()), QPointF(kasten.right(), kasten.bottom()));
}

// Below this many the threads cost more than they save.
constexpr std::size_t vorlauf_ab = 64;

void Abspieler::vorlauf_starten(const QPainter& maler, const Bild& bild, const Rechteck& ziel, std::size_t bis,
                                const std::vector<bool>& auslassen) {
  if (darstellung_.zoom != 1.0 || schraffurfaktor(darstellung_.geraet) == 0 || !auf_eigene_pixel(maler)) return;
  // the cores this process may run on, not all the machine has
  const int kerne = QThread::idealThreadCount();
  if (kerne < 2) return;
  const QRect bildrand(QPoint(0, 0), static_cast<const QImage*>(maler.device())->size());
  const Abbildung ab = abbildung(bild, ziel, true);
  std::deque<Vorab> flaechen;
  Durchlauf suche;
  suche.laufen(bild, 0, bis, [&](const Zeichnung& z, const Zeichenstand& s) {
    if (z.art != Art::polygon || auslassen[z.index] || s.pinselstil == Pinselstil::voll ||
        s.stiftmodus != Stiftmodus::kopieren)
      return;
    Vorab& v = flaechen.emplace_back();
    v.index = z.index;
    v.gleitend = skalierte_stiftbreite(s, ab.sx, ab.sy, 1.0) > 1;
    v.kasten = maskenkasten(ecken_berechnen(ab, z, v.gleitend, 0.0, v.ganz, v.ecken), bildrand);
    if (v.kasten.isEmpty() || !konvex(v.ecken)) flaechen.pop_back();
  });
  if (flaechen.size() < vorlauf_ab) return;
  vorlauf_ = std::make_unique<Vorlauf>(std::move(flaechen), bildrand.size(), abbruch_,
                                       static_cast<unsigned>(std::min(3, kerne - 1)));
}

// `form(QPainter&)` draws the figure with the painter's pen and brush; `umriss` is a box around it and
// `ecken` its corners as it fills them (none for a rectangle, which fills its box).
template <class Form>
void Abspieler::flaeche_zeichnen(QPainter& maler, const Zeichenstand& s, QRectF umriss, const Form& form,
                                 std::span<const QPointF> ecken, const Vorab* vorab) {
  if (!schraffur_ueber_maske(maler, s)) {
    form(maler);
    return;
  }
  auto& bild = *static_cast<QImage*>(maler.device());
  const QRect kasten = maskenkasten(umriss, bild.rect());
  if (vorab != nullptr && (vorab->kasten != kasten || bild.size() != vorlauf_->groesse)) vorab = nullptr;
  if (vorab == nullptr) form(maske_.naechste(bild.size()));
  const QRgb marke = maske_.marke;
  if (!kasten.isEmpty()) {
    const bool ein_lauf = ecken.empty() || konvex(ecken);
    if (!ein_lauf) zeilen_eingrenzen(ecken, kasten, zeile_links_, zeile_rechts_);
    const Schraffurmuster& muster = schraffurmuster(s.pinselstil);
    const QRgb farbe = qfarbe(s.pinselfarbe).rgba() | 0xff000000u;
    const int k = schraffurfaktor(darstellung_.geraet), periode = 8 * k;
    // Rows and runs come by the million: no division for each where k is a power of two (ratios 1, 2, 4, 8).
    const int k_stellen = std::has_single_bit(static_cast<unsigned>(k)) ? std::countr_zero(static_cast<unsigned>(k)) : -1;
    const auto musterzeile = [&](int y) { return (k_stellen >= 0 ? y >> k_stellen : y / k) & 7; };
    // how far x lies into its period of the pattern, the periods of column `spalte` starting at spalte * k
    // (mod 8k)
    const auto in_periode = [&](int x, int spalte) {
      const int v = x - spalte * k;
      return k_stellen >= 0 ? v & (periode - 1) : (v % periode + periode) % periode;
    };
    // f(x) for the columns of [a, b] whose pattern column is set in `bits`: blocks of k of them, 8k apart
    const auto spalten = [&](unsigned bits, int a, int b, auto&& f) {
      for (; bits != 0; bits &= bits - 1) {
        const int spalte = std::countr_zero(bits);
        if (k == 1) {
          for (int x = a + ((spalte - a) & 7); x <= b; x += 8) f(x);
          continue;
        }
        int x0 = a - in_periode(a, spalte);
        if (x0 < a) {  // a block that begins left of the run
          for (int x = a, ende = std::min(x0 + k - 1, b); x <= ende; ++x) f(x);
          x0 += periode;
        }
        if (k == 2) {
          for (; x0 + 1 <= b; x0 += periode) {
            f(x0);
            f(x0 + 1);
          }
        } else {
          for (; x0 + k - 1 <= b; x0 += periode)
            for (int x = x0; x < x0 + k; ++x) f(x);
        }
        for (int x = x0; x <= b; ++x) f(x);  // a block that ends right of it
      }
    };
    // the rows by their stride: scanLine() would check the image's sharing for each
    uchar* ziel = bild.bits();
    const uchar* maske = maske_.bild.constBits();
    const qsizetype ziel_zeile = bild.bytesPerLine(), maske_zeile = maske_.bild.bytesPerLine();
    Lauf lauf;
    for (int y = kasten.top(); y <= kasten.bottom(); ++y) {
      auto* d = reinterpret_cast<QRgb*>(ziel + y * ziel_zeile);
      const unsigned bits = muster.zeile[musterzeile(y)];
      if (vorab != nullptr) {
        const Lauf& v = vorab->laeufe[static_cast<std::size_t>(y - kasten.top())];
        if (v.r >= v.l) spalten(bits, v.l, v.r, [&](int x) { d[x] = farbe; });
        continue;
      }
      const auto* m = reinterpret_cast<const QRgb*>(maske + y * maske_zeile);
      if (ein_lauf) {
        // every pixel of the run is the figure's: only the hatch's are set, none read
        if (!lauf_folgen(m, marke, kasten.left(), kasten.right(), lauf)) continue;
        spalten(bits, lauf.l, lauf.r, [&](int x) { d[x] = farbe; });
        continue;
      }
      const auto i = static_cast<std::size_t>(y - kasten.top());
      const int links = std::max(kasten.left(), zeile_links_[i]);
      const int rechts = std::min(kasten.right(), zeile_rechts_[i]);
      spalten(bits, links, rechts, [&](int x) {
        if (m[x] == marke) d[x] = farbe;
      });
    }
  }
  // the border on top, as Qt strokes after it fills
  maler.setBrush(Qt::NoBrush);
  form(maler);
  maler.setBrush(pinsel_);
}

// A line covers its start pixel and stops short of its end pixel, in either direction. Qt's
// aliased 1-pixel line leaves out the pixel with the larger coordinate, so a line running the
// other way is drawn to its end and the end's column (or row) is clipped away. A wide pen is laid
// through pixel centres, moved back by half a pixel: it then covers [start, end) along the line.
void Abspieler::linie_zeichnen(QPainter& maler, const Abbildung& ab, const Zeichnung& z, const Zeichenstand& s) {
  const int x0 = z.x1, y0 = z.y1, x = z.x2, y = z.y2;
  figur_vorbereiten(maler, ab, s);
  if (durch_mitten_) {
    // Ends anywhere in the int range: their difference needs 64 bits.
    const std::int64_t dx = std::int64_t{x} - x0, dy = std::int64_t{y} - y0;
    const std::int64_t n = std::max(std::abs(dx), std::abs(dy));
    if (n == 0) return;
    const double hx = 0.5 * static_cast<double>(dx) / static_cast<double>(n);
    const double hy = 0.5 * static_cast<double>(dy) / static_cast<double>(n);
    const QLineF l(ab.xm(x0 - hx) + versatz_, ab.ym(y0 - hy) + versatz_, ab.xm(x - hx) + versatz_,
                   ab.ym(y - hy) + versatz_);
    if (strich_direkt(maler, l, s)) return;
    baender_abwarten();
    maler.drawLine(l);
    return;
  }
  baender_abwarten();
  // Qt rasterises in 26.6 fixed point: far ends are cut at a square well beyond any target first (an end
  // inside it stays exact, so every line that ends near the picture is drawn as before).
  constexpr double weit = 1 << 24;
  double ax = static_cast<double>(ab.x64(x0)), ay = static_cast<double>(ab.y64(y0));
  double bx = static_cast<double>(ab.x64(x)), by = static_cast<double>(ab.y64(y));
  if (!strecke_kappen(ax, ay, bx, by, -weit, weit)) return;
  const QPoint a(static_cast<int>(std::lround(ax)), static_cast<int>(std::lround(ay)));
  const QPoint b(static_cast<int>(std::lround(bx)), static_cast<int>(std::lround(by)));
  const int dx = b.x() - a.x(), dy = b.y() - a.y();
  const bool waagrecht = std::abs(dx) >= std::abs(dy);
  const int haupt = waagrecht ? dx : dy;
  if (haupt == 0) return;
  if (haupt > 0 || !ab.raster) {
    maler.drawLine(a, b);
    return;
  }
  constexpr int gross = 1 << 28;
  const QRect behalten = waagrecht ? QRect(b.x() + 1, -gross, gross, 2 * gross)
                                   : QRect(-gross, b.y() + 1, 2 * gross, gross);
  const bool fremder_ausschnitt = maler.hasClipping();
  if (fremder_ausschnitt) {
    maler.save();
    maler.setClipRect(behalten, Qt::IntersectClip);
  } else {
    maler.setClipRect(behalten);
  }
  QPen p = stift_;
  p.setCapStyle(Qt::SquareCap);  // both ends drawn; the clip takes the end away
  maler.setPen(p);
  maler.drawLine(a, b);
  maler.setPen(stift_);
  if (fremder_ausschnitt)
    maler.restore();
  else
    maler.setClipping(false);
}

// Columns left..right-1, rows top..bottom-1, corners in either order; Qt's drawRect(x, y, w, h)
// covers w + 1 columns, hence the - 1.
void Abspieler::rechteck_zeichnen(QPainter& maler, const Abbildung& ab, const Zeichnung& z, const Zeichenstand& s) {
  const int u1 = std::min(z.x1, z.x2), u2 = std::max(z.x1, z.x2);
  const int v1 = std::min(z.y1, z.y2), v2 = std::max(z.y1, z.y2);
  if (u1 == u2 || v1 == v2) return;
  const int l = ab.x(u1), t = ab.y(v1);
  const int r = std::max(ab.x(u2), l + 1), b = std::max(ab.y(v2), t + 1);
  figur_vorbereiten(maler, ab, s);
  const bool schraffiert = s.pinselstil != Pinselstil::voll;
  if (darstellung_.zoom > 1.0 && u2 - u1 <= 6 && v2 - v1 <= 6) {
    // A small square is a marker: it grows with the zoom around its centre.
    baender_abwarten();
    const QPointF mitte((ab.xm(u1) + ab.xm(u2 - 1)) / 2, (ab.ym(v1) + ab.ym(v2 - 1)) / 2);
    const double hx = (ab.xm(u2 - 1) - ab.xm(u1)) / 2 * darstellung_.zoom;
    const double hy = (ab.ym(v2 - 1) - ab.ym(v1)) / 2 * darstellung_.zoom;
    maler.drawRect(QRectF(mitte.x() - hx, mitte.y() - hy, 2 * hx, 2 * hy));
    return;
  }
  if (schraffiert && eigene_schraffur()) {
    const QRectF rand(QPointF(ab.xm(u1), ab.ym(v1)), QPointF(ab.xm(u2 - 1), ab.ym(v2 - 1)));
    if (direkt_zeichnen(maler, QPolygonF(rand), s)) return;
    QPainterPath weg;
    weg.addRect(rand);
    schraffieren(maler, weg, s);
    maler.setBrush(Qt::NoBrush);
    maler.drawRect(rand);
    return;
  }
  if (durch_mitten_) {
    // a wide pen runs through the centres of the border pixels
    const QRectF rand(QPointF(ab.xm(u1) + versatz_, ab.ym(v1) + versatz_),
                      QPointF(ab.xm(u2 - 1) + versatz_, ab.ym(v2 - 1) + versatz_));
    flaeche_zeichnen(maler, s, rand.normalized(), [&](QPainter& m) { m.drawRect(rand); });
    return;
  }
  const QRect rand(l, t, r - l - 1, b - t - 1);
  flaeche_zeichnen(maler, s, QRectF(QPointF(l, t), QPointF(r, b)), [&](QPainter& m) { m.drawRect(rand); });
}

void Abspieler::polygon_zeichnen(QPainter& maler, const Abbildung& ab, const Zeichnung& z, const Zeichenstand& s) {
  const QPoint* p = z.punkte;
  const std::size_t n = z.anzahl;
  figur_vorbereiten(maler, ab, s);
  if (s.pinselstil != Pinselstil::voll && eigene_schraffur()) {
    ecken_f_.resize(static_cast<int>(n));
    for (std::size_t i = 0; i < n; ++i) ecken_f_[static_cast<int>(i)] = QPointF(ab.xm(p[i].x()), ab.ym(p[i].y()));
    if (direkt_zeichnen(maler, ecken_f_, s)) return;
    QPainterPath weg;
    weg.addPolygon(ecken_f_);
    weg.closeSubpath();
    weg.setFillRule(Qt::OddEvenFill);
    schraffieren(maler, weg, s);
    maler.setBrush(Qt::NoBrush);
    maler.drawPolygon(ecken_f_, Qt::OddEvenFill);
    return;
  }
  const QRectF umriss = ecken_berechnen(ab, z, durch_mitten_, versatz_, ecken_, ecken_f_);
  // filled ahead from the same corners, or not at all
  const Vorab* vorab = vorlauf_ ? vorlauf_->abholen(figur_) : nullptr;
  if (vorab != nullptr && (vorab->gleitend != durch_mitten_ || !gleich(vorab->ecken, ecken_f_) ||
                           (!durch_mitten_ && vorab->ganz != ecken_)))
    vorab = nullptr;
  if (durch_mitten_) {
    flaeche_zeichnen(
        maler, s, umriss, [&](QPainter& m) { m.drawPolygon(ecken_f_, Qt::OddEvenFill); }, ecken_f_, vorab);
    return;
  }
  flaeche_zeichnen(
      maler, s, umriss, [&](QPainter& m) { m.drawPolygon(ecken_, Qt::OddEvenFill); }, ecken_f_, vorab);
}

void Abspieler::text_zeichnen(QPainter& maler, const Abbildung& ab, const Bild& bild, const Zeichnung& z,
                              const Zeichenstand& s) {
  if (schrift_geaendert_) {
    const int h = std::max(1, static_cast<int>(std::lround(s.pixelhoehe * ab.sy)));
    const int h_zoom = std::max(1, static_cast<int>(std::lround(s.pixelhoehe * ab.sy * darstellung_.schriftzoom())));
    schrift_ = schrift_fuer(bild.grundschrift().name, h_zoom, s.fett);
    metrik_.emplace(schrift_);
    metrik_normal_.emplace(schrift_fuer(bild.grundschrift().name, h, s.fett));
    textstift_ = QPen(qfarbe(s.schriftfarbe));
    schrift_geaendert_ = false;
  }
  // raw view on the picture's characters: no copy per text
  const QString text = QString::fromRawData(z.text.data(), z.text.size());
  int x = ab.x(z.x1), y = ab.y(z.y1);
  if (darstellung_.zoom != 1.0) {
    const QRect gross = zoomkasten(x, y, QPoint(z.x1, z.y1), ab.sx, ab.sy, ab.rahmen(), *metrik_normal_, *metrik_, text,
                                   striche_);
    x = gross.x();
    y = gross.y();
  }
  // Text is not subject to the pen's raster operation.
  maler.setCompositionMode(QPainter::CompositionMode_SourceOver);
  maler.setFont(schrift_);
  if (s.pinselstil == Pinselstil::voll) {
    maler.fillRect(QRect(x, y, metrik_->horizontalAdvance(text), metrik_->height()), qfarbe(s.pinselfarbe));
  }
  maler.setPen(textstift_);
  maler.setBackgroundMode(Qt::TransparentMode);
  maler.drawText(QPoint(x, y + metrik_->ascent()), text);
}

void Abspieler::zeichnen(QPainter& maler, const Abbildung& ab, const Bild& bild, const Zeichnung& z,
                         const Zeichenstand& s) {
  // only a hatched figure and a line may go to the threads (each waits where it falls back to Qt); anything
  // else is drawn over what they set
  if (baender_ && !((z.art == Art::polygon || z.art == Art::rechteck) && s.pinselstil != Pinselstil::voll) &&
      z.art != Art::linie)
    baender_abwarten();
  switch (z.art) {
    case Art::linie:
      linie_zeichnen(maler, ab, z, s);
      if (darstellung_.zoom != 1.0)
        if (const auto l = strich(z)) striche_.push_back(*l);
      break;
    case Art::rechteck: rechteck_zeichnen(maler, ab, z, s); break;
    case Art::polygon: polygon_zeichnen(maler, ab, z, s); break;
    case Art::text: text_zeichnen(maler, ab, bild, z, s); break;
    default: break;
  }
}

void Abspieler::abspielen(QPainter& maler, const Bild& bild, const Rechteck& ziel, std::size_t von, std::size_t bis) {
  abspielen_(maler, bild, ziel, von, bis, nullptr, nullptr);
}

namespace {

// Appends to k what decides the pixels of a figure drawn with the pen copied: its kind, place, pen and
// brush, and for a text its font and characters.
void figurschluessel(std::string& k, const Zeichnung& z, const Zeichenstand& s) {
  const auto dazu = [&k](const auto& wert) { k.append(reinterpret_cast<const char*>(&wert), sizeof wert); };
  dazu(z.art);
  dazu(s.stiftfarbe);
  dazu(s.stiftbreite);
  dazu(s.stiftstil);
  dazu(s.pinselfarbe);
  dazu(s.pinselstil);
  if (z.art == Zeichnung::Art::polygon) {
    for (std::size_t i = 0; i < z.anzahl; ++i) {
      dazu(z.punkte[i].x());
      dazu(z.punkte[i].y());
    }
  } else {
    dazu(z.x1);
    dazu(z.y1);
    dazu(z.x2);
    dazu(z.y2);
  }
  if (z.art == Zeichnung::Art::text) {
    dazu(s.pixelhoehe);
    dazu(s.fett);
    dazu(s.schriftfarbe);
    k.append(reinterpret_cast<const char*>(z.text.data()), z.text.size() * sizeof(QChar));
  }
}

// What decides the pixels of a figure that is copied onto the image: its kind, place, pen and brush.
// Empty for a figure whose pixels depend on the image beneath (text, XOR).
std::string deckschluessel(const Zeichnung& z, const Zeichenstand& s) {
  std::string k;
  if (z.art == Zeichnung::Art::text || s.stiftmodus != Stiftmodus::kopieren) return k;
  figurschluessel(k, z, s);
  return k;
}

}  // namespace

// Runs of a presentation replay in which the same figures come again and again, as a lesson that
// presses one button many times leaves them. Their antialiased edges blend into what lies beneath, so
// each repetition may still change the image; but once one has left it as it was, every later one does
// the same to the same pixels, and the rest of the run is left out. A blend over a larger value never
// gives a smaller one, so each colour channel of a pixel moves one way only from repetition to
// repetition and comes to rest after at most 255 of them (the lessons here: about 160). The image is
// compared before and after the repetitions 2^m - 1 from the second on, where the texts stand against
// the same lines in each, once the run has drawn enough figures to pay for a copy of the image.
struct Abspieler::Wiederholungen {
  struct Lauf {
    std::size_t anfang, periode, anzahl;  // in drawing operations of the walk
    std::size_t ende() const { return anfang + periode * anzahl; }
  };
  std::vector<Lauf> laeufe;
  QImage* bild = nullptr;
  std::size_t figur = 0, lauf = 0;
  bool ruht = false;           // the current run has come to rest
  std::size_t verglichen = 0;  // the repetition that the copy was taken before, + 1; 0: none
  std::vector<uchar> vorher;
  std::size_t ausgelassen = 0;

  // Copying and comparing the image costs about as much as a few hundred figures: the first comparison
  // comes after this many figures of a run, and shorter runs are replayed whole.
  static constexpr std::size_t vergleich_ab = 512;
  static constexpr std::size_t mindestens_wiederholungen = 8, mindestens_figuren = 2 * vergleich_ab;
  static constexpr std::size_t laengste_periode = 4096;

  Wiederholungen(const Bild& b, std::size_t bis, QImage& ziel) : bild(&ziel) {
    if (bis < mindestens_figuren) return;  // fewer operations, fewer figures: no run to find
    // each drawing operation by what it draws: the same number for the same figure
    std::vector<std::uint32_t> nummer;
    std::unordered_map<std::string, std::uint32_t> nummern;
    std::uint32_t einzeln = 0;  // XOR undoes itself, never comes to rest: a number of its own each
    std::string k;
    Durchlauf suche;
    suche.laufen(b, 0, bis, [&](const Zeichnung& z, const Zeichenstand& s) {
      if (s.stiftmodus != Stiftmodus::kopieren && z.art != Art::text) {
        nummer.push_back(std::numeric_limits<std::uint32_t>::max() - einzeln++);
        return;
      }
      k.clear();
      figurschluessel(k, z, s);
      const auto ort = nummern.find(k);
      nummer.push_back(ort != nummern.end()
                           ? ort->second
                           : nummern.emplace(k, static_cast<std::uint32_t>(nummern.size())).first->second);
    });
    const std::size_t n = nummer.size();
    if (n < mindestens_figuren) return;
    std::vector<std::size_t> zuletzt(nummern.size(), n);  // where each figure was seen last
    std::vector<std::size_t> davor(n, n);
    for (std::size_t i = 0; i < n; ++i) {
      if (nummer[i] >= nummern.size()) continue;
      davor[i] = zuletzt[nummer[i]];
      zuletzt[nummer[i]] = i;
    }
    std::size_t frei = 0;  // where the last run ended
    for (std::size_t i = 0; i < n;) {
      if (davor[i] == n || i - davor[i] > laengste_periode) {
        ++i;
        continue;
      }
      const std::size_t periode = i - davor[i];
      std::size_t j = i;
      while (j < n && nummer[j] == nummer[j - periode]) ++j;
      // the repetitions start one period before i, but not inside the last run
      std::size_t anfang = davor[i];
      if (anfang < frei) anfang += (frei - anfang + periode - 1) / periode * periode;
      const std::size_t anzahl = anfang < j ? (j - anfang) / periode : 0;
      if (anzahl >= mindestens_wiederholungen && anzahl * periode >= mindestens_figuren) {
        laeufe.push_back(Lauf{anfang, periode, anzahl});
        frei = anfang + anzahl * periode;
        i = frei;
      } else {
        i = j;  // what lies between repeats with this period too: no other run starts in it
      }
    }
  }

  // Whether the walk's next drawing operation is drawn.
  bool zeichnen(Abspieler& abspieler) {
    const std::size_t f = figur++;
    while (lauf < laeufe.size() && f >= laeufe[lauf].ende()) {
      ++lauf;
      ruht = false;
      verglichen = 0;
    }
    if (lauf == laeufe.size() || f < laeufe[lauf].anfang) return true;
    if (ruht) {
      ++ausgelassen;
      return false;
    }
    const Lauf& l = laeufe[lauf];
    const std::size_t rest = (f - l.anfang) % l.periode, w = (f - l.anfang) / l.periode;
    if (rest != 0) return true;
    const auto bytes = static_cast<std::size_t>(bild->sizeInBytes());
    if (verglichen != 0 && verglichen == w) {
      abspieler.baender_abwarten();
      if (std::memcmp(vorher.data(), bild->constBits(), bytes) == 0) {
        ruht = true;
        ++ausgelassen;
        return false;
      }
      verglichen = 0;
    }
    // before repetitions 2^m - 1 once the run has drawn vergleich_ab figures, when one more follows
    if (w > 0 && std::has_single_bit(w + 1) && w * l.periode >= vergleich_ab && w + 1 < l.anzahl) {
      abspieler.baender_abwarten();
      vorher.resize(bytes);
      std::memcpy(vorher.data(), bild->constBits(), bytes);
      verglichen = w + 1;
    }
    return true;
  }
};

void Abspieler::wiederholte_auslassend_abspielen(QPainter& maler, const Bild& bild, const Rechteck& ziel,
                                                 std::size_t bis) {
  zuruecksetzen();
  ausgelassen_ = 0;
  if (darstellung_.zoom > 1.0) {
    // the presentation rendering is antialiased: every edge blends into what lies beneath
    bis = std::min(bis, bild.anzahl());
    baender_starten(maler, bild, bis);
    std::optional<Wiederholungen> wiederholungen;
    if (maler.device() != nullptr && maler.device()->devType() == QInternal::Image)
      wiederholungen.emplace(bild, bis, *static_cast<QImage*>(maler.device()));
    abspielen_(maler, bild, ziel, 0, bis, nullptr, wiederholungen ? &*wiederholungen : nullptr);
    baender_.reset();
    if (wiederholungen) ausgelassen_ = wiederholungen->ausgelassen;
    return;
  }
  bis = std::min(bis, bild.anzahl());
  std::vector<bool> auslassen(bis, false);
  std::unordered_map<std::string, std::size_t> zuletzt;  // figure -> where it was last seen
  Durchlauf suche;
  suche.laufen(bild, 0, bis, [&](const Zeichnung& z, const Zeichenstand& s) {
    std::string k = deckschluessel(z, s);
    if (k.empty()) return;
    const auto [ort, neu] = zuletzt.try_emplace(std::move(k), z.index);
    if (!neu) {
      auslassen[ort->second] = true;
      ort->second = z.index;
    }
  });
  vorlauf_starten(maler, bild, ziel, bis, auslassen);
  abspielen_(maler, bild, ziel, 0, bis, &auslassen, nullptr);
  vorlauf_.reset();
}

void Abspieler::abspielen_(QPainter& maler, const Bild& bild, const Rechteck& ziel, std::size_t von, std::size_t bis,
                           const std::vector<bool>* auslassen, Wiederholungen* wiederholungen) {
  bis = std::min(bis, bild.anzahl());
  if (von >= bis) {
    durchlauf_.laufen(bild, von, von, [](const Zeichnung&, const Zeichenstand&) {});
    return;
  }
  const Abbildung ab = abbildung(bild, ziel,
                                 maler.paintEngine() != nullptr && maler.paintEngine()->type() == QPaintEngine::Raster);
  maler.setRenderHint(QPainter::Antialiasing, false);
  // a pattern is scaled only when it is not taken as cosmetic
  maler.setRenderHint(QPainter::NonCosmeticBrushPatterns, darstellung_.geraet != 1);
  maler.setBrushOrigin(0, 0);
  figur_geaendert_ = pinsel_geaendert_ = schrift_geaendert_ = true;
  durchlauf_.laufen(bild, von, bis, [&](const Zeichnung& z, const Zeichenstand& s) {
    // a figure left out still passes on the state it was drawn with
    if (z.geaendert & aenderung::stift) figur_geaendert_ = true;
    if (z.geaendert & aenderung::pinsel) pinsel_geaendert_ = true;
    if (z.geaendert & aenderung::schrift) schrift_geaendert_ = true;
    if (abbruch_ != nullptr && abbruch_->load(std::memory_order_relaxed)) return;
    if (wiederholungen && !wiederholungen->zeichnen(*this)) return;
    figur_ = z.index;
    if (!auslassen || !(*auslassen)[z.index]) zeichnen(maler, ab, bild, z, s);
  });
  maske_.maler.reset();
}

Abspieler::Abbildung Abspieler::abbildung(const Bild& bild, const Rechteck& ziel, bool raster) {
  Abbildung ab{};
  ab.l = ziel.links;
  ab.t = ziel.oben;
  ab.zx = static_cast<std::int64_t>(ziel.rechts) - ziel.links;
  ab.nx = static_cast<std::int64_t>(std::max(bild.breite(), 0)) + 1;
  ab.zy = static_cast<std::int64_t>(ziel.unten) - ziel.oben;
  ab.ny = static_cast<std::int64_t>(std::max(bild.hoehe(), 0)) + 1;
  ab.sx = static_cast<double>(ab.zx) / static_cast<double>(ab.nx);
  ab.sy = static_cast<double>(ab.zy) / static_cast<double>(ab.ny);
  ab.raster = raster;
  return ab;
}

// The texts of a replay and what places them, from one walk over each picture: each text with its font
// and the upright and level lines before it (each line once, in the order it first came: a text stands
// against the same side as with all their repetitions), and the lines as wide as the presentation at
// `zoom` draws them. Placing the texts at another text factor then walks no picture again: a lesson
// repeats its lines thousands of times.
struct Abspieler::Textplan {
  struct Text {
    QPoint ecke;   // in picture pixels
    QString text;  // a view on the picture's characters
    int pixelhoehe;
    bool fett;
    std::size_t striche;  // the first this many of its picture's lines lie before it
  };
  struct Teil {
    const Bild* bild;
    Abbildung ab;
    std::vector<Text> texte;
    std::vector<QRect> striche;
  };
  std::vector<Teil> teile;
  std::vector<QRect> linien;  // in the target, each once

  void aufnehmen(const Bild& b, std::size_t n, const Rechteck& ziel, double zoom) {
    Teil& t = teile.emplace_back(Teil{&b, abbildung(b, ziel, true), {}, {}});
    std::set<std::tuple<int, int, int, int>> gesehen;
    Durchlauf durchlauf;
    durchlauf.laufen(b, 0, std::min(n, b.anzahl()), [&](const Zeichnung& z, const Zeichenstand& s) {
      if (z.art == Art::linie) {
        const auto l = strich(z);
        if (!l) return;
        if (gesehen.emplace(l->left(), l->top(), l->right(), l->bottom()).second) t.striche.push_back(*l);
        const int rand = qCeil(std::max(3.0, std::max(s.stiftbreite, 1) * (t.ab.sx + t.ab.sy) / 2 * zoom) / 2);
        linien.push_back(
            QRect(QPoint(t.ab.x(l->left()), t.ab.y(l->top())), QPoint(t.ab.x(l->right()), t.ab.y(l->bottom())))
                .adjusted(-rand, -rand, rand, rand));
        return;
      }
      if (z.art != Art::text) return;
      t.texte.push_back(Text{QPoint(z.x1, z.y1), QString::fromRawData(z.text.data(), z.text.size()), s.pixelhoehe,
                             s.fett, t.striche.size()});
    });
    const auto vor = [](const QRect& a, const QRect& b) {
      return std::tuple(a.left(), a.top(), a.right(), a.bottom()) <
             std::tuple(b.left(), b.top(), b.right(), b.bottom());
    };
    std::sort(linien.begin(), linien.end(), vor);
    linien.erase(std::unique(linien.begin(), linien.end()), linien.end());
  }

  // The texts' boxes in the target at text factor `faktor`, in the order they are drawn, as text_zeichnen
  // places them; the fonts as it makes them.
  std::vector<QRect> kaesten(double faktor) const {
    std::vector<QRect> k;
    for (const Teil& t : teile) {
      std::optional<QFontMetrics> normal, gross;
      int hoehe = -1;
      bool fett = false;
      const QRect rahmen = t.ab.rahmen();
      for (const Text& x : t.texte) {
        if (x.pixelhoehe != hoehe || x.fett != fett || !normal) {
          hoehe = x.pixelhoehe;
          fett = x.fett;
          const int h = std::max(1, static_cast<int>(std::lround(hoehe * t.ab.sy)));
          const int h_zoom = std::max(1, static_cast<int>(std::lround(hoehe * t.ab.sy * faktor)));
          normal.emplace(schrift_fuer(t.bild->grundschrift().name, h, fett));
          gross.emplace(schrift_fuer(t.bild->grundschrift().name, h_zoom, fett));
        }
        k.push_back(zoomkasten(t.ab.x(x.ecke.x()), t.ab.y(x.ecke.y()), x.ecke, t.ab.sx, t.ab.sy, rahmen, *normal,
                               *gross, x.text, std::span<const QRect>(t.striche).first(x.striche)));
      }
    }
    return k;
  }
};

std::vector<QRect> Abspieler::gezeichnete_textkaesten(const Bild& bild, std::size_t bis, const Rechteck& ziel,
                                                      const Darstellung& d) {
  Textplan plan;
  plan.aufnehmen(bild, bis, ziel, d.zoom);
  return plan.kaesten(d.zoom != 1.0 ? d.schriftzoom() : 1.0);
}

double Abspieler::schriftzoom(const Bild& bild, std::size_t bis, const Bild* ueber, const Rechteck& ziel,
                              const Darstellung& d) {
  if (d.zoom <= 1.0) return 1.0;
  Textplan plan;
  plan.aufnehmen(bild, bis, ziel, d.zoom);
  if (ueber != nullptr) plan.aufnehmen(*ueber, ueber->anzahl(), ziel, d.zoom);
  const std::vector<QRect> eigen = plan.kaesten(1.0);
  // Side by side, an advance width leaves the glyphs of two numbers touching: they keep a gap.
  const auto mit_luft = [](const QRect& k) {
    const int luft = k.height() / 10 + 1;
    return k.adjusted(-luft, 0, luft, 0);
  };
  const auto frei = [&](const std::vector<QRect>& k) {
    for (std::size_t i = 0; i < k.size(); ++i) {
      for (std::size_t j = i + 1; j < k.size(); ++j)
        if (mit_luft(k[i]).intersects(mit_luft(k[j])) && !eigen[i].intersects(eigen[j])) return false;
      for (const QRect& l : plan.linien)
        if (k[i].intersects(l) && !eigen[i].intersects(l)) return false;
    }
    return true;
  };
  constexpr int stufen = 24;
  for (int i = 0; i < stufen; ++i) {
    const double faktor = d.zoom - (d.zoom - 1.0) * i / stufen;
    if (frei(plan.kaesten(faktor))) return faktor;
  }
  return 1.0;
}

void abspielen(QPainter& maler, const Bild& bild, const Rechteck& ziel, const Darstellung& darstellung) {
  Abspieler abspieler;
  abspieler.darstellung_setzen(darstellung);
  abspieler.abspielen(maler, bild, ziel, 0, bild.anzahl());
}

QImage rendern(const Bild& bild, int breite, int hoehe, const Darstellung& darstellung) {
  QImage bildpunkte(std::max(breite, 1), std::max(hoehe, 1), QImage::Format_RGB32);
  bildpunkte.fill(Qt::white);
  QPainter maler(&bildpunkte);
  abspielen(maler, bild, Rechteck{0, 0, breite, hoehe}, darstellung);
  maler.end();
  return bildpunkte;
}

QRect vergroesserter_textkasten(const QRect& kasten, QSize groesser, const QRect& rahmen) {
  return vergroesserter_textkasten(kasten, groesser, rahmen, 0, 0);
}

QRect vergroesserter_textkasten(const QRect& kasten, QSize groesser, const QRect& rahmen, int waagrecht,
                                int senkrecht) {
  QRect r(QPoint(0, 0), groesser);
  r.moveCenter(kasten.center());
  if (waagrecht < 0) r.moveLeft(kasten.left());
  if (waagrecht > 0) r.moveRight(kasten.right());
  if (senkrecht < 0) r.moveTop(kasten.top());
  if (senkrecht > 0) r.moveBottom(kasten.bottom());
  if (r.right() > rahmen.right()) r.moveRight(rahmen.right());
  if (r.bottom() > rahmen.bottom()) r.moveBottom(rahmen.bottom());
  if (r.left() < rahmen.left()) r.moveLeft(rahmen.left());
  if (r.top() < rahmen.top()) r.moveTop(rahmen.top());
  return r;
}

std::vector<QRect> textkaesten(const Bild& bild) {
  std::vector<QRect> kaesten;
  Durchlauf durchlauf;
  durchlauf.laufen(bild, 0, bild.anzahl(), [&](const Zeichnung& z, const Zeichenstand& s) {
    if (z.art != Art::text) return;
    const QFontMetrics metrik(schrift_fuer(bild.grundschrift().name, s.pixelhoehe, s.fett));
    const QString text = QString::fromRawData(z.text.data(), z.text.size());
    kaesten.emplace_back(z.x1, z.y1, metrik.horizontalAdvance(text), metrik.height());
  });
  return kaesten;
}

}  // namespace kalvo
