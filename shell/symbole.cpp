#include "shell/symbole.h"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QResource>
#include <algorithm>
#include <functional>
#include <iterator>
#include <map>

namespace kalvo {

namespace {

constexpr int groesse = 16;

struct Palette {
  QColor linie, flaeche, akzent1, akzent2, koerper;
};

// The disabled look is the classic etched one: the outline in grey over a white copy one pixel lower right.
QIcon zweifach(const std::function<void(QPainter&, const Palette&)>& zeichnen) {
  const Palette farbig{QColor(0, 0, 0), QColor(255, 255, 255), QColor(0, 0, 255), QColor(255, 0, 0), QColor(0, 0, 128)};
  const Palette hell{QColor(255, 255, 255), QColor(0, 0, 0, 0), QColor(255, 255, 255), QColor(255, 255, 255),
                     QColor(0, 0, 0, 0)};
  const Palette grau{QColor(128, 128, 128), QColor(0, 0, 0, 0), QColor(128, 128, 128), QColor(128, 128, 128),
                     QColor(0, 0, 0, 0)};

  QIcon icon;
  for (int faktor : {1, 2}) {
    QPixmap normal(groesse * faktor, groesse * faktor);
    normal.fill(Qt::transparent);
    {
      QPainter p(&normal);
      p.setRenderHint(QPainter::Antialiasing);
      p.scale(faktor, faktor);
      zeichnen(p, farbig);
    }
    normal.setDevicePixelRatio(faktor);
    icon.addPixmap(normal, QIcon::Normal);

    QPixmap aus(groesse * faktor, groesse * faktor);
    aus.fill(Qt::transparent);
    {
      QPainter p(&aus);
      p.setRenderHint(QPainter::Antialiasing);
      p.scale(faktor, faktor);
      p.save();
      p.translate(1, 1);
      zeichnen(p, hell);
      p.restore();
      zeichnen(p, grau);
    }
    aus.setDevicePixelRatio(faktor);
    icon.addPixmap(aus, QIcon::Disabled);
  }
  return icon;
}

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
