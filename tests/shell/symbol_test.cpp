// The program icon, taken size by size when asked for: each of its sizes as the SVG renders it, a
// size between them from the next larger one, and the disabled look derived by the style.
#include <QPainter>
#include <QSvgRenderer>
#include <QtTest>

#include "shell/symbole.h"
#include "tests/testlauf.h"

using namespace kalvo;

namespace {

QImage svg(int g) {
  QImage bild(g, g, QImage::Format_ARGB32_Premultiplied);
  bild.fill(Qt::transparent);
  QPainter p(&bild);
  p.setRenderHint(QPainter::Antialiasing);
  QSvgRenderer(QStringLiteral(":/kalvo/kalvo.svg")).render(&p);
  return bild;
}

QImage als_bild(const QPixmap& p) { return p.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied); }

}  // namespace

class SymbolTest : public QObject {
  Q_OBJECT
 private slots:
  void groessen_data() {
    QTest::addColumn<int>("gewuenscht");
    QTest::addColumn<int>("gerendert");
    // every size the build renders, each from its own pixels
    for (int g : {16, 22, 24, 32, 48, 64, 128, 256}) QTest::newRow(qPrintable(QString::number(g))) << g << g;
    QTest::newRow("20 from 22") << 20 << 22;
  }
  void groessen() {
    QFETCH(int, gewuenscht);
    QFETCH(int, gerendert);
    const QIcon symbol = programmsymbol();
    QCOMPARE(symbol.availableSizes().size(), 8);
    const QImage bild = als_bild(symbol.pixmap(gewuenscht, gewuenscht));
    QCOMPARE(bild.size(), QSize(gewuenscht, gewuenscht));
    QImage erwartet = svg(gerendert);
    if (gerendert != gewuenscht)
      erwartet = als_bild(QIcon(QPixmap::fromImage(erwartet)).pixmap(gewuenscht, gewuenscht));
    QCOMPARE(bild, erwartet);
    const QImage aus = als_bild(symbol.pixmap(QSize(gewuenscht, gewuenscht), QIcon::Disabled));
    QCOMPARE(
        aus,
        als_bild(QIcon(QPixmap::fromImage(svg(gerendert))).pixmap(QSize(gewuenscht, gewuenscht), QIcon::Disabled)));
    QVERIFY(aus != bild);
  }
};

// The tool buttons' pictures, drawn when first asked for: every request answered as by an icon made of
// the four pictures (normal and disabled, at the screen's scale and at twice it) in the order they were
// added, and the pictures at the screen's scale the same whether drawn alone or with all the others.
class WerkzeugsymbolTest : public QObject {
  Q_OBJECT
 private slots:
  void wie_aus_vier_bildern_data() {
    QTest::addColumn<QIcon>("symbol");
    QTest::newRow("speichern") << symbol_speichern();
    QTest::newRow("zeichnen") << symbol_zeichnen();
    QTest::newRow("kopieren") << symbol_kopieren();
  }
  void wie_aus_vier_bildern() {
    QFETCH(QIcon, symbol);
    const QSize g(16, 16);
    const QImage normal = als_bild(symbol.pixmap(g, 1.0, QIcon::Normal, QIcon::Off));
    const QImage aus = als_bild(symbol.pixmap(g, 1.0, QIcon::Disabled, QIcon::Off));
    QVERIFY(normal != aus);
    QVERIFY(normal != QImage(g, QImage::Format_ARGB32_Premultiplied));
    // State On has no pictures of its own: Qt falls back to those of Off, from the whole set.
    QCOMPARE(als_bild(symbol.pixmap(g, 1.0, QIcon::Normal, QIcon::On)), normal);
    QCOMPARE(als_bild(symbol.pixmap(g, 1.0, QIcon::Disabled, QIcon::On)), aus);

    QIcon vier;
    for (qreal massstab : {1.0, 2.0})
      for (QIcon::Mode modus : {QIcon::Normal, QIcon::Disabled}) {
        const QPixmap b = symbol.pixmap(g, massstab, modus, QIcon::Off);
        QCOMPARE(b.size(), g * massstab);
        vier.addPixmap(b, modus);
      }
    for (int seite : {16, 8, 24, 32})
      for (qreal massstab : {1.0, 1.5, 2.0})
        for (QIcon::Mode modus : {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected})
          for (QIcon::State zustand : {QIcon::Off, QIcon::On}) {
            const QSize s(seite, seite);
            const QString fall =
                QStringLiteral("%1 px, x%2, Modus %3, Zustand %4").arg(seite).arg(massstab).arg(modus).arg(zustand);
            const QPixmap ist = symbol.pixmap(s, massstab, modus, zustand);
            const QPixmap soll = vier.pixmap(s, massstab, modus, zustand);
            QVERIFY2(als_bild(ist) == als_bild(soll), qPrintable(fall));
            QVERIFY2(ist.devicePixelRatio() == soll.devicePixelRatio(), qPrintable(fall));
            QVERIFY2(symbol.actualSize(s, modus, zustand) == vier.actualSize(s, modus, zustand), qPrintable(fall));
            QVERIFY2(symbol.availableSizes(modus, zustand) == vier.availableSizes(modus, zustand), qPrintable(fall));
            for (const QRect& r : {QRect(QPoint(3, 2), s), QRect(0, 0, 40, 40)}) {
              QImage mit_symbol(QSize(40, 40) * massstab, QImage::Format_ARGB32_Premultiplied);
              mit_symbol.setDevicePixelRatio(massstab);
              mit_symbol.fill(Qt::white);
              QImage mit_vier = mit_symbol;
              {
                QPainter p(&mit_symbol);
                symbol.paint(&p, r, Qt::AlignCenter, modus, zustand);
              }
              {
                QPainter p(&mit_vier);
                vier.paint(&p, r, Qt::AlignCenter, modus, zustand);
              }
              QVERIFY2(mit_symbol == mit_vier, qPrintable(fall + QStringLiteral(" gemalt in %1 px").arg(r.width())));
            }
          }
  }
};

KALVO_TEST(SymbolTest)
KALVO_TEST(WerkzeugsymbolTest)
#include "symbol_test.moc"
