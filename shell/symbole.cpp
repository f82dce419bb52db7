#include "shell/symbole.h"

#include <QGuiApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QResource>
#include <algorithm>
#include <functional>
#include <iterator>
#include <map>
#include <utility>

namespace kalvo {

namespace {

constexpr int groesse = 16;

struct Palette {
  QColor linie, flaeche, akzent1, akzent2, koerper;
};

using Zeichner = std::function<void(QPainter&, const Palette&)>;

// One look at one scale. The disabled look is the classic etched one: the outline in grey over a white
// copy one pixel lower right.
QPixmap bild(const Zeichner& zeichnen, QIcon::Mode modus, int faktor) {
  const Palette farbig{QColor(0, 0, 0), QColor(255, 255, 255), QColor(0, 0, 255), QColor(255, 0, 0), QColor(0, 0, 128)};
  const Palette hell{QColor(255, 255, 255), QColor(0, 0, 0, 0), QColor(255, 255, 255), QColor(255, 255, 255),
                     QColor(0, 0, 0, 0)};
  const Palette grau{QColor(128, 128, 128), QColor(0, 0, 0, 0), QColor(128, 128, 128), QColor(128, 128, 128),
                     QColor(0, 0, 0, 0)};
  QPixmap b(groesse * faktor, groesse * faktor);
  b.fill(Qt::transparent);
  {
    QPainter p(&b);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(faktor, faktor);
    if (modus == QIcon::Disabled) {
      p.save();
      p.translate(1, 1);
      zeichnen(p, hell);
      p.restore();
      zeichnen(p, grau);
    } else {
      zeichnen(p, farbig);
    }
  }
  b.setDevicePixelRatio(faktor);
  return b;
}

// Both looks at the screen's scale and at twice it.
QIcon alle_bilder(const Zeichner& zeichnen) {
  QIcon icon;
  for (int faktor : {1, 2})
    for (QIcon::Mode modus : {QIcon::Normal, QIcon::Disabled}) icon.addPixmap(bild(zeichnen, modus, faktor), modus);
  return icon;
}

// An engine that only notes the size QIcon hands its scaledPixmap.
class Groessenprobe : public QIconEngine {
 public:
  explicit Groessenprobe(QSize& gesehen) : gesehen_(gesehen) {}
  QPixmap pixmap(const QSize&, QIcon::Mode, QIcon::State) override { return {}; }
  QPixmap scaledPixmap(const QSize& g, QIcon::Mode, QIcon::State, qreal) override {
    gesehen_ = g;
    return {};
  }
  void paint(QPainter*, const QRect&, QIcon::Mode, QIcon::State) override {}
  QIconEngine* clone() const override { return new Groessenprobe(gesehen_); }

 private:
  QSize& gesehen_;
};

// Whether QIcon hands an engine's scaledPixmap the size in device pixels (Qt 6.4 does) or in logical
// pixels (Qt 6.8 does), as a request of one logical pixel at scale 2 shows: the arguments of a single
// request cannot tell the two apart, and Qt's version number would not follow a backported change.
bool geraetegroesse_gereicht() {
  static const bool geraet = [] {
    QSize gesehen;
    QIcon(new Groessenprobe(gesehen)).pixmap(QSize(1, 1), 2.0);
    return gesehen == QSize(2, 2);
  }();
  return geraet;
}

// Drawn when first asked for. A tool button at the screen's own scale asks only for the 16-pixel picture
// of its state, normal or disabled, which is drawn alone; any other request goes to the icon of both looks
// at both scales, made then, so that Qt picks from it and derives the other modes as before.
class Gezeichnetes_symbol : public QIconEngine {
 public:
  explicit Gezeichnetes_symbol(Zeichner zeichnen) : zeichnen_(std::move(zeichnen)) {}
  QPixmap pixmap(const QSize& g, QIcon::Mode modus, QIcon::State zustand) override {
    if (einzeln(g, modus, zustand)) return einzelbild(modus);
    return alle().pixmap(g, 1.0, modus, zustand);
  }
  QPixmap scaledPixmap(const QSize& g, QIcon::Mode modus, QIcon::State zustand, qreal massstab) override {
    if (massstab <= 1.0) return pixmap(g, modus, zustand);
    return alle().pixmap(geraetegroesse_gereicht() ? g / massstab : g, massstab, modus, zustand);
  }
  void paint(QPainter* maler, const QRect& rechteck, QIcon::Mode modus, QIcon::State zustand) override {
    const QPaintDevice* geraet = maler->device();
    const qreal massstab = geraet != nullptr ? geraet->devicePixelRatio() : qApp->devicePixelRatio();
    if (massstab == 1.0 && einzeln(rechteck.size(), modus, zustand))
      maler->drawPixmap(rechteck, einzelbild(modus));
    else
      alle().paint(maler, rechteck, Qt::AlignCenter, modus, zustand);
  }
  QSize actualSize(const QSize& g, QIcon::Mode modus, QIcon::State zustand) override {
    if (einzeln(g, modus, zustand)) return g;
    return alle().pixmap(g, 1.0, modus, zustand).size();
  }
  QList<QSize> availableSizes(QIcon::Mode modus, QIcon::State zustand) override {
    return alle().availableSizes(modus, zustand);
  }
  QIconEngine* clone() const override { return new Gezeichnetes_symbol(*this); }

 private:
  static bool einzeln(const QSize& g, QIcon::Mode modus, QIcon::State zustand) {
    return g == QSize(groesse, groesse) && zustand == QIcon::Off &&
           (modus == QIcon::Normal || modus == QIcon::Disabled);
  }
  const QPixmap& einzelbild(QIcon::Mode modus) {
    QPixmap& b = modus == QIcon::Disabled ? aus_ : normal_;
    if (b.isNull()) b = bild(zeichnen_, modus, 1);
    return b;
  }
  const QIcon& alle() {
    if (alle_.isNull()) alle_ = alle_bilder(zeichnen_);
    return alle_;
  }

  Zeichner zeichnen_;
  QPixmap normal_, aus_;
  QIcon alle_;
};

QIcon zweifach(Zeichner zeichnen) { return QIcon(new Gezeichnetes_symbol(std::move(zeichnen))); }

QPen stift(const QColor& c, qreal breite = 1.0) {
  QPen s(c, breite);
  s.setJoinStyle(Qt::MiterJoin);
  return s;
}

}  // namespace

namespace {

// The sizes the build rendered from the SVG (shell/CMakeLists.txt).
constexpr int symbolgroessen[] = {KALVO_SYMBOLGROESSEN};

// Drawn from pixels the build rendered rather than through QIcon's SVG engine, which newer Debian
// releases ship as a plugin package of its own that an installation without recommends leaves out. Each
// size is taken when it is first asked for: the start-up shows none of them before its first picture, and
// a window system takes only the sizes it uses.
class Programmsymbol : public QIconEngine {
 public:
  QPixmap pixmap(const QSize& gewuenscht, QIcon::Mode modus, QIcon::State zustand) override {
    // the smallest size that covers the request, as an icon made of these pixmaps would choose it
    int g = symbolgroessen[std::size(symbolgroessen) - 1];
    for (int s : symbolgroessen)
      if (s >= std::max(gewuenscht.width(), gewuenscht.height())) {
        g = s;
        break;
      }
    QPixmap& bild = bilder_[g];
    if (bild.isNull()) bild = laden(g);
    // other modes (disabled, selected) as the style derives them from the pixmap
    return QIcon(bild).pixmap(gewuenscht, modus, zustand);
  }
  void paint(QPainter* maler, const QRect& rechteck, QIcon::Mode modus, QIcon::State zustand) override {
    maler->drawPixmap(rechteck, pixmap(rechteck.size(), modus, zustand));
  }
  QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
    QList<QSize> groessen;
    for (int g : symbolgroessen) groessen << QSize(g, g);
    return groessen;
  }
  QIconEngine* clone() const override { return new Programmsymbol(*this); }

 private:
  static QPixmap laden(int g) {
    const QByteArray daten = QResource(QStringLiteral(":/kalvo/symbol/%1").arg(g)).uncompressedData();
    if (daten.size() != qsizetype(g) * g * 4) return {};
    const QImage bild(reinterpret_cast<const uchar*>(daten.constData()), g, g, g * 4,
                      QImage::Format_ARGB32_Premultiplied);
    // A copy: the image only borrows the resource's bytes.
    return QPixmap::fromImage(bild.copy());
  }

  std::map<int, QPixmap> bilder_;
};

}  // namespace

QIcon programmsymbol() { return QIcon(new Programmsymbol); }

QIcon symbol_speichern() {
  return zweifach([](QPainter& p, const Palette& f) {
    // body with the cut corner, label and shutter
    QPainterPath umriss;
    umriss.moveTo(1.5, 1.5);
    umriss.lineTo(12.5, 1.5);
    umriss.lineTo(14.5, 3.5);
    umriss.lineTo(14.5, 14.5);
    umriss.lineTo(1.5, 14.5);
    umriss.closeSubpath();
    p.setPen(stift(f.linie));
    p.setBrush(f.koerper);
    p.drawPath(umriss);
    p.setBrush(f.flaeche);
    p.drawRect(QRectF(4.5, 1.5, 7, 5));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(4.5, 9.5, 7, 5));
    p.drawLine(QPointF(9.5, 2.5), QPointF(9.5, 5.5));
  });
}

QIcon symbol_zeichnen() {
  return zweifach([](QPainter& p, const Palette& f) {
    p.setPen(stift(f.linie, 1.5));
    p.drawLine(QPointF(2, 1), QPointF(2, 14));
    p.drawLine(QPointF(2, 14), QPointF(15, 14));
    p.setPen(stift(f.akzent1, 2));
    p.drawLine(QPointF(3, 12), QPointF(14, 2));
    p.setPen(stift(f.akzent2, 2));
    p.drawLine(QPointF(3, 3), QPointF(14, 12));
  });
}

QIcon symbol_kopieren() {
  return zweifach([](QPainter& p, const Palette& f) {
    p.setPen(stift(f.linie));
    p.setBrush(f.flaeche);
    p.drawRect(QRectF(1.5, 1.5, 8, 10));
    p.drawRect(QRectF(6.5, 4.5, 8, 10));
    p.setPen(stift(f.akzent1));
    for (qreal y : {7.5, 9.5, 11.5}) p.drawLine(QPointF(8.5, y), QPointF(12.5, y));
  });
}

}  // namespace kalvo
