// Mapping between market values and pixels, and the status readout under the mouse.
#include <QLabel>
#include <QObject>
#include <QTest>
#include <cmath>

#include "hilfen.h"
#include "testlauf.h"

using namespace kalvo;
using namespace diagrammtest;

// Checks the mapping in both directions: market values to pixels through x_pixel and p_pixel, with
// the faults they raise, and mouse positions back to values through x_wert, p_wert and the status
// text. The axis ends x_max and p_max are shared globals, so a test sets them before it maps
// anything. This declaration makes Fehlerart a metatype, which a data column and QFETCH need.
Q_DECLARE_METATYPE(kalvo::Fehlerart)

class AbbildungTest : public QObject {
  Q_OBJECT
 private slots:
  // QtTest runs this before each test function and each data row, so axis ends changed by one row
  // do not reach the next.
  void init() {
    defs_initialisieren();
    x_max = 1;
    p_max = 2.5L;
  }

  // With these axis ends x gives 80 + 500 * x and p gives 540 - 200 * p, since rows count
  // downwards. Halves go to the even neighbour: p 0.0625 gives 527.5 and so 528, p 0.1875 gives
  // 502.5 and so 502.
  void pixel_data() {
    QTest::addColumn<bool>("menge");  // x_pixel, else p_pixel
    QTest::addColumn<double>("wert");
    QTest::addColumn<int>("pixel");
    QTest::newRow("x 0") << true << 0.0 << 80;
    QTest::newRow("x 1 = x_max") << true << 1.0 << 580;
    QTest::newRow("x 0.375: 267.5 to even") << true << 0.375 << 268;
    QTest::newRow("x 0.125: 142.5 to even") << true << 0.125 << 142;
    QTest::newRow("x -0.1 not clipped") << true << -0.1 << 30;
    QTest::newRow("x 3 beyond the picture") << true << 3.0 << 1580;
    QTest::newRow("p 0") << false << 0.0 << 540;
    QTest::newRow("p 0.75") << false << 0.75 << 390;
    QTest::newRow("p 2.5 = p_max") << false << 2.5 << 40;
    QTest::newRow("p 0.0625: 527.5 to even") << false << 0.0625 << 528;
    QTest::newRow("p 0.1875: 502.5 to even") << false << 0.1875 << 502;
  }
  void pixel() {
    QFETCH(bool, menge);
    QFETCH(double, wert);
    QFETCH(int, pixel);
    // The decimal value as the extended nearest to it, as typed numbers are.
    const extended v = std::stold(QByteArray::number(wert, 'g', 17).toStdString());
    QCOMPARE(menge ? x_pixel(v) : p_pixel(v), pixel);
  }

  // A zero axis end separates two faults: 1 / 0 is a division by zero, 0 / 0 is invalid. The other
  // rows overflow int: x 5e6 gives 2500000080, above 2147483647.
  void pixelfehler_data() {
    QTest::addColumn<bool>("menge");
    QTest::addColumn<double>("achsenende");
    QTest::addColumn<double>("wert");
    QTest::addColumn<Fehlerart>("art");
    QTest::newRow("x_max 0, x 1") << true << 0.0 << 1.0 << Fehlerart::division_durch_null;
    QTest::newRow("x_max 0, x 0") << true << 0.0 << 0.0 << Fehlerart::ungueltig;
    QTest::newRow("p_max 0, p 1") << false << 0.0 << 1.0 << Fehlerart::division_durch_null;
    QTest::newRow("x beyond int32") << true << 1.0 << 5e6 << Fehlerart::ungueltig;
    QTest::newRow("x below int32") << true << 1.0 << -5e6 << Fehlerart::ungueltig;
    QTest::newRow("p beyond int32") << false << 2.5 << -1e8 << Fehlerart::ungueltig;
  }
  void pixelfehler() {
    QFETCH(bool, menge);
    QFETCH(double, achsenende);
    QFETCH(double, wert);
    QFETCH(Fehlerart, art);
    (menge ? x_max : p_max) = achsenende;
    try {
      const int p = menge ? x_pixel(wert) : p_pixel(wert);
      // Reached only when the mapping returned a pixel instead of throwing.
      QFAIL(qPrintable(QString("no fault, pixel %1").arg(p)));
    } catch (const Gleitkommafehler& f) {
      QCOMPARE(f.art(), art);
    }
  }

  // The largest pixels that still fit are no fault.
  void pixel_am_rand() {
    x_max = 500;  // x_pixel(x) = x + 80
    QCOMPARE(x_pixel(2147483647.0L - 80), 2147483647);
    // Written as a subtraction because 2147483648 does not fit an int, so its negation would not
    // be an int constant.
    QCOMPARE(x_pixel(-2147483648.0L - 80), -2147483647 - 1);
    QVERIFY_THROWS_EXCEPTION(Gleitkommafehler, x_pixel(2147483648.0L - 80));
  }

  // The window is scaled back to the picture first: at double width X 1160 is column 580, and (580
  // - 80) / 500 gives 1.00. The text shows two decimals more than `stellen`.
  void ablesen_data() {
    QTest::addColumn<QSize>("client");
    QTest::addColumn<int>("stellen");
    QTest::addColumn<double>("xmax");
    QTest::addColumn<double>("pmax");
    QTest::addColumn<QPoint>("maus");
    QTest::addColumn<QString>("status");
    QTest::newRow("picture size, (280, 390)")
        << QSize(600, 640) << 1 << 1.0 << 2.5 << QPoint(280, 390) << "Menge = 0.400    Preis= 0.750";
    QTest::newRow("picture size, origin")
        << QSize(600, 640) << 1 << 1.0 << 2.5 << QPoint(80, 540) << "Menge = 0.000    Preis= 0.000";
    QTest::newRow("double width, X 160") << QSize(1200, 640) << 1 << 1.0 << 2.5 << QPoint(160, 540)
                                         << "Menge = 0.000    Preis= 0.000";
    QTest::newRow("double width, X 1160")
        << QSize(1200, 640) << 0 << 1.0 << 2.5 << QPoint(1160, 40) << "Menge = 1.00    Preis= 2.50";
    QTest::newRow("double height, left of the axis")
        << QSize(600, 1260) << 0 << 1.0 << 2.5 << QPoint(30, 1080) << "Menge = -0.10    Preis= 0.00";
    QTest::newRow("more decimals") << QSize(600, 640) << 3 << 2.0 << 10.0 << QPoint(330, 290)
                                   << "Menge = 1.00000    Preis= 5.00000";
  }
  void ablesen() {
    QFETCH(QSize, client);
    QFETCH(int, stellen);
    QFETCH(double, xmax);
    QFETCH(double, pmax);
    QFETCH(QPoint, maus);
    QFETCH(QString, status);
    TDiagramm fenster;
    fenster.resize(client);
    fenster.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenster));
    // The expected values hold only for this exact size, so a window system that altered it fails
    // here and not in the readout.
    QCOMPARE(fenster.size(), client);
    x_stellen = p_stellen = stellen;
    x_max = xmax;
    p_max = pmax;
    QTest::mouseMove(&fenster, maus);
    QTRY_COMPARE(fenster.Statuszeile->text(), status);
  }

  // The inverse mapping is not rounded: a window pixel between two picture pixels reads between them.
  void ablesen_ungerundet() {
    TDiagramm fenster;
    // Resizing is enough for the mapping; the window is never shown here.
    fenster.resize(1200, 1260);
    QCOMPARE(x_wert(161), 0.001L);     // picture column 80.5
    QCOMPARE(p_wert(1081), -0.0025L);  // picture row 540.5
  }

  // The panel's own area reports nothing; the readout keeps the last value.
  void ueber_der_statuszeile_nichts() {
    TDiagramm fenster;
    fenster.resize(600, 640);
    fenster.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenster));
    QCOMPARE(fenster.Statuszeile->geometry(), QRect(0, 620, 600, 20));
    QTest::mouseMove(&fenster, QPoint(80, 540));
    QTRY_COMPARE(fenster.Statuszeile->text(), QString("Menge = 0.00    Preis= 0.00"));
    // Read as a picture position this point would give 0.44 and -0.45, so an unwanted update would
    // show in the text.
    QTest::mouseMove(&fenster, QPoint(300, 630));
    // The text should stay as it is, so there is no change to wait for; the pause lets a late
    // mouse event arrive before the comparison.
    QTest::qWait(20);
    QCOMPARE(fenster.Statuszeile->text(), QString("Menge = 0.00    Preis= 0.00"));
  }
};

KALVO_TEST(AbbildungTest)
#include "abbildung_test.moc"
