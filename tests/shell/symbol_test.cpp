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

KALVO_TEST(SymbolTest)
#include "symbol_test.moc"
