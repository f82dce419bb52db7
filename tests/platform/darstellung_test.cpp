// Replay at a device pixel ratio and in the presentation rendering: what grows with the ratio and the
// zoom (pens, hatch spacing, markers, text) and what stays exact (the XOR pen).
#include <QtTest>
#include <limits>
#include <vector>

#include "platform/bild.h"
#include "testlauf.h"

using namespace kalvo;

Q_DECLARE_METATYPE(kalvo::Rechteck)

namespace {

constexpr int W = 200, H = 120;

bool dunkel(QRgb p) { return qGray(p) < 128; }

// Rows of column x whose pixel is dark.
int dunkle_zeilen(const QImage& bild, int x) {
  int n = 0;
  for (int y = 0; y < bild.height(); ++y) n += dunkel(bild.pixel(x, y));
  return n;
}

// Where runs of pixels that are not white begin along row y, from x = von to bis.
std::vector<int> anfaenge(const QImage& bild, int y, int von, int bis) {
  std::vector<int> a;
  bool vorher = false;
  for (int x = von; x < bis; ++x) {
    const bool farbig = bild.pixel(x, y) != qRgb(255, 255, 255);
    if (farbig && !vorher) a.push_back(x);
    vorher = farbig;
  }
  return a;
}

// The picture rendered at `v` target pixels per picture pixel (an exact stretch).
QImage gerendert(const Bild& b, double v, double zoom) {
  return rendern(b, int((W + 1) * v), int((H + 1) * v), Darstellung{zoom, v});
}

}  // namespace

class DarstellungTest : public QObject {
  Q_OBJECT
 private slots:
  // The presentation sets a solid line into the image's own pixels, by each pixel's area of its
  // rectangle; Qt's antialiased line (what a painter that clips gets) covers the same up to rounding.
  void linien_wie_qt_data() {
    QTest::addColumn<double>("verhaeltnis");
    QTest::addColumn<double>("zoom");
    QTest::newRow("150 %") << 1.0 << 1.5;
    QTest::newRow("200 %, ratio 1.5") << 1.5 << 2.0;
    QTest::newRow("125 %, ratio 2") << 2.0 << 1.25;
  }
  void linien_wie_qt() {
    QFETCH(double, verhaeltnis);
    QFETCH(double, zoom);
    Bild b(W, H);
    {
      Aufzeichnung a(b);
      const int ecken[][4] = {{10, 10, 190, 10}, {10, 20, 10, 110},           {20, 110, 190, 20},
                              {30, 30, 170, 40}, {100, 5, 110, 115},          {190, 100, 15, 60},
                              {50, 50, 50, 50},  {-5000000, 60, 5000000, 70}, {60, 2000000000, 80, -2000000000}};
      int i = 0;
      for (const auto& e : ecken) {
        a.stift_breite(1 + i % 3);
        a.stift_farbe(i % 2 ? farbe::rot : farbe::blau);
        a.bewege(e[0], e[1]);
        a.linie(e[2], e[3]);
        ++i;
      }
    }
    const QSize groesse(int((W + 1) * verhaeltnis), int((H + 1) * verhaeltnis));
    const Darstellung d{zoom, verhaeltnis};
    const QImage neu = rendern(b, groesse.width(), groesse.height(), d);
    QImage qt(groesse, QImage::Format_RGB32);
    qt.fill(Qt::white);
    {
      QPainter maler(&qt);
      maler.setClipRect(qt.rect());  // Qt draws
      Abspieler abspieler;
      abspieler.darstellung_setzen(d);
      abspieler.abspielen(maler, b, Rechteck{0, 0, groesse.width(), groesse.height()}, 0, b.anzahl());
    }
    QCOMPARE(neu.size(), qt.size());
    int groesste = 0, farbig = 0;
    for (int y = 0; y < qt.height(); ++y)
      for (int x = 0; x < qt.width(); ++x) {
        const QRgb p = neu.pixel(x, y), q = qt.pixel(x, y);
        groesste = std::max(
            {groesste, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
        farbig += q != qRgb(255, 255, 255);
      }
    QVERIFY(farbig > 1000);
    QVERIFY2(groesste <= 12, qPrintable(QString::number(groesste)));
  }

  // A market line of width 1: one device pixel per logical one as recorded, at least 3 for the projector.
  void stiftbreite_data() {
    QTest::addColumn<double>("verhaeltnis");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<int>("mindestens");
    QTest::addColumn<int>("hoechstens");
    QTest::newRow("as recorded") << 1.0 << 1.0 << 1 << 1;
    QTest::newRow("ratio 2") << 2.0 << 1.0 << 2 << 2;
    QTest::newRow("125 %") << 1.0 << 1.25 << 3 << 4;
    QTest::newRow("200 %, ratio 2") << 2.0 << 2.0 << 4 << 5;
  }
  void stiftbreite() {
    QFETCH(double, verhaeltnis);
    QFETCH(double, zoom);
    QFETCH(int, mindestens);
    QFETCH(int, hoechstens);
    Bild b(W, H);
    {
      Aufzeichnung a(b);
      a.bewege(10, 60);
      a.linie(190, 60);
    }
    const int n = dunkle_zeilen(gerendert(b, verhaeltnis, zoom), int(100 * verhaeltnis));
    QVERIFY2(n >= mindestens && n <= hoechstens, qPrintable(QString::number(n)));
  }

  // The hatch lines stand 8 logical pixels apart at every ratio, and wider by the zoom.
  void schraffurabstand_data() {
    QTest::addColumn<double>("verhaeltnis");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<int>("abstand");  // along a row, in pixels of the target
    QTest::newRow("as recorded") << 1.0 << 1.0 << 8;
    QTest::newRow("ratio 2") << 2.0 << 1.0 << 16;
    QTest::newRow("ratio 1.5") << 1.5 << 1.0 << 12;
    QTest::newRow("150 %") << 1.0 << 1.5 << 12;
    QTest::newRow("200 %, ratio 2") << 2.0 << 2.0 << 32;
  }
  void schraffurabstand() {
    QFETCH(double, verhaeltnis);
    QFETCH(double, zoom);
    QFETCH(int, abstand);
    for (const Pinselstil stil : {Pinselstil::vorwaerts_diagonal, Pinselstil::rueckwaerts_diagonal}) {
      Bild b(W, H);
      {
        Aufzeichnung a(b);
        a.stift_farbe(farbe::dunkelgruen);
        a.pinsel_farbe(farbe::dunkelgruen);
        a.pinsel_stil(stil);
        a.rechteck(10, 10, 190, 110);
      }
      const QImage bild = gerendert(b, verhaeltnis, zoom);
      const int y = int(60 * verhaeltnis);
      const std::vector<int> a = anfaenge(bild, y, int(30 * verhaeltnis), int(170 * verhaeltnis));
      QVERIFY(a.size() >= 4);
      for (std::size_t i = 1; i < a.size(); ++i)
        QVERIFY2(std::abs(a[i] - a[i - 1] - abstand) <= 1, qPrintable(QString::number(a[i] - a[i - 1])));
      // Inside the rectangle the picture between the lines stays as it was.
      QCOMPARE(bild.pixel(a[0] + abstand / 2, y), qRgb(255, 255, 255));
    }
  }

  // A marker (a 4 x 4 square) grows with the zoom around its centre; a larger rectangle does not.
  void markierung() {
    Bild b(W, H);
    {
      Aufzeichnung a(b);
      a.stift_farbe(farbe::rot);
      a.rechteck(98, 58, 102, 62);
      a.rechteck(20, 20, 60, 50);
    }
    auto rote_spalten = [](const QImage& bild, int y) {
      int n = 0;
      for (int x = 0; x < bild.width(); ++x) n += qRed(bild.pixel(x, y)) > 200 && qGreen(bild.pixel(x, y)) < 100;
      return n;
    };
    const QImage normal = gerendert(b, 1.0, 1.0), gross = gerendert(b, 1.0, 2.0);
    QCOMPARE(rote_spalten(normal, 58), 4);  // the marker's top edge
    QVERIFY(rote_spalten(gross, 56) >= 7);  // twice as wide, around the same centre
    QCOMPARE(rote_spalten(normal, 58 - 4), 0);
    QVERIFY(rote_spalten(gross, 35) <= 8);  // the large rectangle keeps its place: two edges
  }

  // The text grows with the zoom: its ink about twice as tall at 200 %.
  void schrift() {
    Bild b(W, H);
    {
      Aufzeichnung a(b);
      a.text(20, 20, QStringLiteral("Preis"));
    }
    auto hoehe = [](const QImage& bild) {
      int oben = bild.height(), unten = -1;
      for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x)
          if (dunkel(bild.pixel(x, y))) {
            oben = std::min(oben, y);
            unten = std::max(unten, y);
          }
      return unten - oben + 1;
    };
    const int normal = hoehe(gerendert(b, 1.0, 1.0)), gross = hoehe(gerendert(b, 1.0, 2.0));
    QVERIFY2(gross >= 2 * normal - 2 && gross <= 2 * normal + 2,
             qPrintable(QStringLiteral("%1 %2").arg(normal).arg(gross)));
  }

  // The XOR pen keeps its one-pixel width and no antialiasing at 200 %: drawn twice it restores the image.
  void xor_bleibt_genau() {
    Bild b(W, H), c(W, H);
    {
      Aufzeichnung a(b);
      a.pinsel_farbe(farbe::blau);
      a.pinsel_stil(Pinselstil::vorwaerts_diagonal);
      a.rechteck(10, 10, 190, 110);
    }
    {
      Aufzeichnung a(c);
      a.stift_farbe(farbe::gelb);
      a.stift_modus(Stiftmodus::xor_modus);
      a.bewege(100, 0);
      a.linie(100, H);
    }
    QImage bild = gerendert(b, 1.0, 2.0);
    const QImage vorher = bild.copy();
    QPainter maler(&bild);
    abspielen(maler, c, Rechteck{0, 0, W + 1, H + 1}, Darstellung{2.0, 1.0});
    QCOMPARE(anfaenge(bild, 5, 95, 105), std::vector<int>{100});
    QCOMPARE(bild.pixel(101, 5), qRgb(255, 255, 255));
    abspielen(maler, c, Rechteck{0, 0, W + 1, H + 1}, Darstellung{2.0, 1.0});
    maler.end();
    QCOMPARE(bild, vorher);
  }

  // A window squeezed to nothing in the presentation, and a text recorded at the end of int: the text
  // beside its axis stays in the corner of an empty frame, and replay and the text factor run without any
  // box leaving the int range.
  void ziel_ohne_flaeche_data() {
    QTest::addColumn<Rechteck>("ziel");
    QTest::addColumn<int>("x");
    constexpr int ende = std::numeric_limits<int>::max() - 10;
    QTest::newRow("no width") << Rechteck{0, 0, 0, H + 1} << 25;
    QTest::newRow("no height") << Rechteck{0, 0, W + 1, 0} << 25;
    QTest::newRow("nothing") << Rechteck{30, 40, 30, 40} << 25;
    QTest::newRow("reversed") << Rechteck{W + 1, H + 1, 0, 0} << 25;
    QTest::newRow("text at the end of int") << Rechteck{0, 0, W + 1, H + 1} << ende;
  }
  void ziel_ohne_flaeche() {
    QFETCH(Rechteck, ziel);
    QFETCH(int, x);
    Bild b(W, H);
    {
      Aufzeichnung a(b);
      a.bewege(20, 0);
      a.linie(20, H);
      a.text(x, 50, QStringLiteral("2.50"));
    }
    const Darstellung d{2.0, 1.0};
    const double faktor = Abspieler::schriftzoom(b, b.anzahl(), nullptr, ziel, d);
    QVERIFY2(faktor >= 1.0 && faktor <= d.zoom, qPrintable(QString::number(faktor)));
    const std::vector<QRect> kaesten = Abspieler::gezeichnete_textkaesten(b, b.anzahl(), ziel, d);
    QCOMPARE(kaesten.size(), std::size_t{1});
    if (ziel.rechts <= ziel.links) QCOMPARE(kaesten[0].left(), ziel.links);
    if (ziel.unten <= ziel.oben) QCOMPARE(kaesten[0].top(), ziel.oben);
    QImage bild(W + 1, H + 1, QImage::Format_RGB32);
    bild.fill(Qt::white);
    QPainter maler(&bild);
    abspielen(maler, b, ziel, d);
  }
};

KALVO_TEST(DarstellungTest)
#include "darstellung_test.moc"
