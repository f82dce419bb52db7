// What the drawing routines record: axes, labels, grid, notice, market lines, hatched areas, markers,
// checked through the recorded operations and, for hatches and pens, through rendered pixels.
#include <QObject>
#include <QStringList>
#include <QTest>

#include "hilfen.h"
#include "model/oekonom.h"
#include "platform/kern/zahlen.h"
#include "testlauf.h"

using namespace kalvo;
using namespace diagrammtest;

// Runs the drawing routines against a fresh page and compares the decoded operations with fixed
// pixel coordinates, going on to rendered pixels where coordinates cannot tell, as with hatches,
// dotted gaps and hidden lines. The set-up stores the operation count in n, and tests decode from
// n on, so the page's own rectangle, and any ground a test draws before taking n again, stays out
// of the result. Expected points follow one mapping: x from 0 to x_max covers columns 80 to 580,
// and p from 0 to p_max covers rows 540 up to 40. With the defaults x 1 and p 2.5, one price unit
// is therefore 200 pixels. Tests set the model's globals directly and rely on the next set-up to
// restore them.
Q_DECLARE_METATYPE(kalvo::Farbe)

namespace {

// The data tables carry this as int, which needs no metatype of its own; the tests cast it back to
// pick the routine.
enum class Kurve { angebot, nachfrage, angebot_steuer, nachfrage_steuer };

// Pairs of equal-coloured neighbours along "\" (right and down) and along "/" (right and up) inside r.
struct Diagonalen {
  int fallend = 0, steigend = 0;
};
// The loops leave out the first and last row and the last column of r, so the neighbours at y - 1,
// y + 1 and x + 1 are still inside r. A hatch falling to the right gives many falling pairs and
// few rising ones, so callers compare the two counts instead of expecting exact numbers.
Diagonalen diagonalen(const QImage& bild, QRect r, QRgb farbe) {
  Diagonalen d;
  for (int y = r.top() + 1; y < r.bottom(); ++y)
    for (int x = r.left(); x < r.right(); ++x) {
      if (bild.pixel(x, y) != farbe) continue;
      d.fallend += bild.pixel(x + 1, y + 1) == farbe;
      d.steigend += bild.pixel(x + 1, y - 1) == farbe;
    }
  return d;
}

// Both bounds are inclusive because QRect::right() is left + width - 1: a rectangle at column 65
// with width 15 covers columns 65 to 79.
int zaehlen(const QImage& bild, QRect r, QRgb farbe) {
  int n = 0;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x) n += bild.pixel(x, y) == farbe;
  return n;
}

// At 601 x 621 the picture is replayed pixel for pixel, so recorded coordinates can be used
// directly as pixel positions. It replays what is recorded, whether or not the window has shown it
// yet.
QImage gerendert() { return rendern(grafik, bild_breite + 1, bild_hoehe + 1); }

}  // namespace

// QTest runs init and cleanup around each test function and also around each data row, so a row
// never sees the globals or figures left by the one before.
class ZeichnenTest : public QObject {
  Q_OBJECT
  std::unique_ptr<Umgebung> u;
  std::size_t n = 0;  // operations before the routine under test

 private slots:
  // The expected font heights hold only at 96 pixels per inch: 14 points are 14 x 96 / 72 = 18.67,
  // rounded to 19, and 18 points are 24.
  void initTestCase() { QCOMPARE(bildschirm_ppi(), 96); }
  void init() {
    u = std::make_unique<Umgebung>();
    n = grafik.anzahl();
  }
  // Without this, init would construct the next window while the old one still exists, since an
  // assignment destroys the old object only after the new one is built.
  void cleanup() { u.reset(); }

  void leeres_blatt() {
    const Auswertung w = auswerten(grafik);
    QCOMPARE(w.anzahl(), 1);
    QCOMPARE(w.flaechen[0].ecken, (std::vector<QPoint>{{0, 0}, {600, 620}}));
    QCOMPARE(w.flaechen[0].stand.pinselfarbe, farbe::weiss);
    QCOMPARE(w.flaechen[0].stand.stiftfarbe, farbe::weiss);
    const QImage bild = gerendert();
    // The rectangle's right and bottom edges are excluded, so column 600 and row 620 of the 601 x
    // 621 rendering are left out of the count.
    QCOMPARE(zaehlen(bild, QRect(0, 0, 600, 620), qRgb(255, 255, 255)), 600 * 620);
  }

  void achsen() {
    achsen_zeichnen();
    const Auswertung w = auswerten(grafik, n);
    QCOMPARE(w.anzahl(), 2);
    // Both axes start at the origin and are 500 pixels long; the quantity axis is recorded first,
    // which the indices here and in later tests depend on.
    QCOMPARE(w.linien[0].von, QPoint(80, 540));
    QCOMPARE(w.linien[0].nach, QPoint(580, 540));
    QCOMPARE(w.linien[1].von, QPoint(80, 540));
    QCOMPARE(w.linien[1].nach, QPoint(80, 40));
    for (const Linie& l : w.linien) {
      QCOMPARE(l.stand.stiftfarbe, farbe::schwarz);
      QCOMPARE(l.stand.stiftbreite, 1);
      QCOMPARE(l.stand.stiftstil, Stiftstil::durchgezogen);
    }
  }

  void preisachse() {
    p_achse_beschriften();
    const Auswertung w = auswerten(grafik, n);
    QCOMPARE(int(w.linien.size()), 10);
    // Ten numbers and, as the last text, the axis word.
    QCOMPARE(int(w.texte.size()), 11);
    const QStringList zahlen{"0.25", "0.50", "0.75", "1.00", "1.25", "1.50", "1.75", "2.00", "2.25", "2.50"};
    for (int i = 0; i < 10; ++i) {
      // Tick i stands for (i + 1) tenths of p_max: the first is 0.25, which is 0.25 x 500 / 2.5 =
      // 50 pixels above row 540, and the tenth is 2.50 at row 40.
      const int y = 490 - 50 * i;
      QCOMPARE(w.linien[i].von, QPoint(65, y));
      QCOMPARE(w.linien[i].nach, QPoint(80, y));
      const Textausgabe& t = w.texte[i];
      QCOMPARE(t.text, zahlen[i]);
      QCOMPARE(t.ort.y(), y);
      QCOMPARE(t.ort.x() + gemessen(t.text, 14), 60);  // right-aligned 20 pixels left of the axis
      QCOMPARE(t.stand.pixelhoehe, 19);                // 14 points at 96 pixels per inch
      QCOMPARE(t.stand.fett, false);
      QCOMPARE(t.stand.pinselfarbe, farbe::weiss);  // opaque white box behind the text
    }
    QCOMPARE(w.texte[10].text, QString("Preis"));
    QCOMPARE(w.texte[10].ort, QPoint(10, 10));
  }

  void mengenachse() {
    x_achse_beschriften();
    const Auswertung w = auswerten(grafik, n);
    QCOMPARE(int(w.linien.size()), 10);
    QCOMPARE(int(w.texte.size()), 6);
    for (int i = 0; i < 10; ++i) {
      // These ticks run from below up to the axis, so the point on the axis is the end, as it is
      // for the price ticks that run from the left.
      QCOMPARE(w.linien[i].von, QPoint(130 + 50 * i, 555));
      QCOMPARE(w.linien[i].nach, QPoint(130 + 50 * i, 540));
    }
    const QStringList zahlen{"0.20", "0.40", "0.60", "0.80", "1.00"};
    for (int k = 0; k < 5; ++k) {
      const Textausgabe& t = w.texte[k];
      QCOMPARE(t.text, zahlen[k]);
      // Only every second tick has a number: k = 0 is 0.20 at column 180, k = 4 is 1.00 at column
      // 580. The text is centred by subtracting half its width in whole pixels, so an odd width is
      // halved downwards.
      QCOMPARE(t.ort, QPoint(180 + 100 * k - gemessen(t.text, 14) / 2, 565));
      QCOMPARE(t.stand.pixelhoehe, 19);
    }
    QCOMPARE(w.texte[5].text, QString("Menge"));
    QCOMPARE(w.texte[5].ort, QPoint(580 - gemessen("Menge", 14), 595));
  }

  // The number of decimals follows the size of the axis end: none at 1000, but at 0.01 five on the
  // price axis and four on the quantity axis, whose labelled steps are twice as large.
  void nachkommastellen_der_achsen_data() {
    QTest::addColumn<bool>("preis");
    QTest::addColumn<double>("ende");
    QTest::addColumn<QStringList>("zahlen");
    QTest::newRow("p_max 1000") << true << 1000.0
                                << QStringList{"100", "200", "300", "400", "500", "600", "700", "800", "900", "1000"};
    QTest::newRow("p_max 0.01") << true << 0.01 << QStringList{"0.00100", "0.00200", "0.00300", "0.00400", "0.00500",
                                                               "0.00600", "0.00700", "0.00800", "0.00900", "0.01000"};
    QTest::newRow("x_max 1000") << false << 1000.0 << QStringList{"200", "400", "600", "800", "1000"};
    QTest::newRow("x_max 0.01") << false << 0.01 << QStringList{"0.0020", "0.0040", "0.0060", "0.0080", "0.0100"};
  }
  void nachkommastellen_der_achsen() {
    QFETCH(bool, preis);
    QFETCH(double, ende);
    QFETCH(QStringList, zahlen);
    // Going through decimal text gives the extended value nearest to 0.01; widening the double
    // directly would carry its binary rounding error into the axis end.
    const extended v = std::stold(QByteArray::number(ende, 'g', 17).toStdString());
    if (preis) {
      p_max = v;
      p_achse_beschriften();
    } else {
      x_max = v;
      x_achse_beschriften();
    }
    const Auswertung w = auswerten(grafik, n);
    QStringList texte;
    for (const Textausgabe& t : w.texte) texte << t.text;
    texte.removeLast();  // the axis word
    QCOMPARE(texte, zahlen);
    // the ticks do not move with the axis end
    QCOMPARE(preis ? w.linien[9].von : w.linien[9].nach, preis ? QPoint(65, 40) : QPoint(580, 540));
  }

  void gitter() {
    // A black band under the first horizontal grid line: the gaps of the dotted pen are painted white.
    strecke_zeichnen(Strecke{0, 0.25L, 1, 0.25L}, farbe::schwarz, 3);
    // Taken again so that the black band is not decoded as a grid line.
    n = grafik.anzahl();
    gitter_zeichnen();
    const Auswertung w = auswerten(grafik, n);
    QCOMPARE(int(w.linien.size()), 20);
    for (int i = 0; i < 10; ++i) {
      // The routine alternates: the horizontal line of step i, then the vertical one, so the pair
      // for i = 0 is at indices 0 and 1.
      const Linie& waagerecht = w.linien[2 * i];
      const Linie& senkrecht = w.linien[2 * i + 1];
      QCOMPARE(waagerecht.von, QPoint(80, 490 - 50 * i));
      QCOMPARE(waagerecht.nach, QPoint(580, 490 - 50 * i));
      QCOMPARE(senkrecht.von, QPoint(130 + 50 * i, 540));
      QCOMPARE(senkrecht.nach, QPoint(130 + 50 * i, 40));
    }
    for (const Linie& l : w.linien) {
      QCOMPARE(l.stand.stiftstil, Stiftstil::gepunktet);
      QCOMPARE(l.stand.stiftfarbe, farbe::silber);
      QCOMPARE(l.stand.stiftbreite, 1);
      QCOMPARE(l.stand.pinselfarbe, farbe::weiss);
      QCOMPARE(l.stand.pinselstil, Pinselstil::voll);
    }
    const QImage bild = gerendert();
    // Columns 100 to 499 of the first horizontal grid line, at p 0.25, lie wholly on the three
    // pixel wide band.
    const QRect zeile(100, 490, 400, 1);
    const int silbern = zaehlen(bild, zeile, qRgb(192, 192, 192));
    const int weiss = zaehlen(bild, zeile, qRgb(255, 255, 255));
    QVERIFY2(silbern > 100 && weiss > 100, qPrintable(QString("%1 silver, %2 white").arg(silbern).arg(weiss)));
    // Silver and white together fill the 400 pixels, so no black of the band shows through the
    // gaps.
    QCOMPARE(silbern + weiss, 400);
  }

  void hinweis() {
    hinweis_aktualisieren();
    // The second call must record the text again at the same place and must not shift it.
    hinweis_aktualisieren();
    const Auswertung w = auswerten(grafik, n);
    QCOMPARE(int(w.texte.size()), 2);
    // The expected left edge comes from the width of this string, not of the text drawn, so it has
    // to stay letter for letter: another spelling moves the expected point.
    const int links = 600 - gemessen("Akualisieren!x", 18, true);
    for (const Textausgabe& t : w.texte) {
      QCOMPARE(t.text, QString("Aktualisieren!"));
      QCOMPARE(t.ort, QPoint(links, 10));
      QCOMPARE(t.stand.pixelhoehe, 24);
      QCOMPARE(t.stand.fett, true);
      QCOMPARE(t.stand.schriftfarbe, farbe::rot);
    }
    // ends a few pixels before the right edge
    const int ende = links + gemessen("Aktualisieren!", 18, true);
    QVERIFY2(ende < 600 && ende > 590, qPrintable(QString::number(ende)));
    // and is shown at once
    QVERIFY(zaehlen(u->fenster->leinwand(), QRect(links, 10, 600 - links, 24), qRgb(255, 0, 0)) > 20);
  }

  // The first four numbers give the supply line and then the demand line, each as start and slope.
  // For "0 2 1.5 -2 0 2.5" supply is 0 + 2x and reaches 2 at x 1, row 540 - 400 = 140; demand is
  // 1.5 - 2x and reaches 0 at x 0.75, column 80 + 375 = 455. The fifth number, the tax, raises the
  // supply line and lowers the demand line.
  void marktlinien_data() {
    QTest::addColumn<int>("kurve");
    QTest::addColumn<QString>("werte");  // a b c d t p_max
    QTest::addColumn<QPoint>("von");
    QTest::addColumn<QPoint>("nach");
    QTest::addColumn<Farbe>("farbe");
    const int A = int(Kurve::angebot), N = int(Kurve::nachfrage), AS = int(Kurve::angebot_steuer),
              NS = int(Kurve::nachfrage_steuer);
    QTest::newRow("supply ends inside") << A << "0 2 1.5 -2 0 2.5" << QPoint(80, 540) << QPoint(580, 140)
                                        << farbe::schwarz;
    QTest::newRow("demand cut at the quantity axis")
        << N << "0 2 1.5 -2 0 2.5" << QPoint(80, 240) << QPoint(455, 540) << farbe::schwarz;
    // Boundary case: the price at x_max is exactly p_max, so cutting the line or leaving it whole
    // must give the same end.
    QTest::newRow("supply ends on the upper edge")
        << A << "0 2 1.5 -2 0 2" << QPoint(80, 540) << QPoint(580, 40) << farbe::schwarz;
    QTest::newRow("supply cut at the top")
        << A << "0 2 1.5 -2 0 1" << QPoint(80, 540) << QPoint(330, 40) << farbe::schwarz;
    // The line starts at 3, above p_max, and meets 2.5 at x = (2.5 - 3) / 2 = -0.25, column 80 -
    // 125 = -45. Points outside the axes are recorded as computed, without clipping.
    QTest::newRow("supply above, end left of the axis")
        << A << "3 2 1.5 -2 0 2.5" << QPoint(80, -60) << QPoint(-45, 40) << farbe::schwarz;
    QTest::newRow("demand ends on the axis")
        << N << "0 2 2 -2 0 2.5" << QPoint(80, 140) << QPoint(580, 540) << farbe::schwarz;
    QTest::newRow("taxed supply ends on the edge")
        << AS << "0 2 1.5 -2 0.5 2.5" << QPoint(80, 440) << QPoint(580, 40) << farbe::dunkelrot;
    QTest::newRow("taxed supply cut") << AS << "0 2 1.5 -2 1 2.5" << QPoint(80, 340) << QPoint(455, 40)
                                      << farbe::dunkelrot;
    QTest::newRow("taxed demand cut") << NS << "0 2 1.5 -2 0.5 2.5" << QPoint(80, 340) << QPoint(330, 540)
                                      << farbe::dunkelgruen;
    // A negative tax shifts demand upwards: it starts at 1.5 + 0.5 = 2, row 140, and reaches 0
    // exactly at x 1.
    QTest::newRow("subsidised demand") << NS << "0 2 1.5 -2 -0.5 2.5" << QPoint(80, 140) << QPoint(580, 540)
                                       << farbe::dunkelgruen;
  }
  void marktlinien() {
    QFETCH(int, kurve);
    QFETCH(QString, werte);
    QFETCH(QPoint, von);
    QFETCH(QPoint, nach);
    QFETCH(Farbe, farbe);
    const QStringList w = werte.split(' ');
    // The order must match the order of the numbers in the rows, because they are assigned by
    // position.
    extended* ziele[] = {&a, &b, &c, &d, &steuersatz, &p_max};
    for (int i = 0; i < 6; ++i) QVERIFY(zahl_lesen(w[i].toStdString(), *ziele[i]));
    switch (Kurve(kurve)) {
      case Kurve::angebot: angebotskurve(); break;
      case Kurve::nachfrage: nachfragekurve(); break;
      case Kurve::angebot_steuer: angebotskurve_steuer(); break;
      case Kurve::nachfrage_steuer: nachfragekurve_steuer(); break;
    }
    const Auswertung aus = auswerten(grafik, n);
    QCOMPARE(aus.anzahl(), 1);
    QCOMPARE(aus.linien[0].von, von);
    QCOMPARE(aus.linien[0].nach, nach);
    QCOMPARE(aus.linien[0].stand.stiftfarbe, farbe);
    QCOMPARE(aus.linien[0].stand.stiftbreite, 1);
  }

  // A line that leaves the range is cut by dividing the distance to the edge by the slope. In
  // these rows the slope is 0 and the distance is not, as in (2.5 - 3) / 0, which faults as a
  // division by zero and not as an invalid operation.
  void waagerechte_linie_ohne_schnitt_faellt_data() {
    QTest::addColumn<int>("kurve");
    QTest::addColumn<QString>("werte");
    QTest::newRow("b 0, a above p_max") << int(Kurve::angebot) << "3 0 1.5 -2 0 2.5";
    QTest::newRow("b 0, a + t above p_max") << int(Kurve::angebot_steuer) << "2 0 1.5 -2 1 2.5";
    QTest::newRow("d 0, c - t below 0") << int(Kurve::nachfrage_steuer) << "0 2 0.5 0 1 2.5";
  }
  void waagerechte_linie_ohne_schnitt_faellt() {
    QFETCH(int, kurve);
    QFETCH(QString, werte);
    const QStringList w = werte.split(' ');
    extended* ziele[] = {&a, &b, &c, &d, &steuersatz, &p_max};
    for (int i = 0; i < 6; ++i) QVERIFY(zahl_lesen(w[i].toStdString(), *ziele[i]));
    // Caught by hand because the kind of fault is checked as well as its type.
    try {
      if (Kurve(kurve) == Kurve::angebot)
        angebotskurve();
      else if (Kurve(kurve) == Kurve::angebot_steuer)
        angebotskurve_steuer();
      else
        nachfragekurve_steuer();
      QFAIL("no fault");
    } catch (const Gleitkommafehler& f) {
      QCOMPARE(f.art(), Fehlerart::division_durch_null);
    }
    QCOMPARE(grafik.anzahl(), n);  // the end is computed before anything is recorded
  }

  void strecke_in_farbe_und_breite() {
    // The values are x and p of the start, then x and p of the end: 0.2 gives column 180 and 0.5
    // gives row 440; 0.8 gives 480 and 2.0 gives 140.
    strecke_zeichnen(Strecke{0.2L, 0.5L, 0.8L, 2.0L}, farbe::blau, 3);
    const Auswertung w = auswerten(grafik, n);
    QCOMPARE(w.anzahl(), 1);
    QCOMPARE(w.linien[0].von, QPoint(180, 440));
    QCOMPARE(w.linien[0].nach, QPoint(480, 140));
    QCOMPARE(w.linien[0].stand.stiftfarbe, farbe::blau);
    QCOMPARE(w.linien[0].stand.stiftbreite, 3);
    QCOMPARE(w.linien[0].stand.stiftstil, Stiftstil::durchgezogen);
    QCOMPARE(w.linien[0].stand.stiftmodus, Stiftmodus::kopieren);
    // the next routine starts again from the default pen
    achsen_zeichnen();
    const Auswertung danach = auswerten(grafik, n);
    // Index 0 is still the blue segment; index 1 is the first axis drawn after it.
    QCOMPARE(danach.linien[1].stand.stiftfarbe, farbe::schwarz);
    QCOMPARE(danach.linien[1].stand.stiftbreite, 1);
  }

  void markierung() {
    strecke_zeichnen(Strecke{0, 0.75L, 1, 0.75L}, farbe::blau, 1);  // runs through the marker's middle
    n = grafik.anzahl();
    markierung_zeichnen(0.375L, 0.75L);
    const Auswertung w = auswerten(grafik, n);
    QCOMPARE(w.anzahl(), 1);
    // The centre is column 80 + 187.5 = 267.5, rounded to 268, and row 540 - 150 = 390; the
    // corners lie two pixels from it on either side.
    QCOMPARE(w.flaechen[0].ecken, (std::vector<QPoint>{{266, 388}, {270, 392}}));
    QCOMPARE(w.flaechen[0].stand.stiftfarbe, farbe::rot);
    QCOMPARE(w.flaechen[0].stand.pinselfarbe, farbe::weiss);
    QCOMPARE(w.flaechen[0].stand.pinselstil, Pinselstil::voll);
    // shown at once: a 4 x 4 square, red outline, white inside hiding the line, edges 270/392 excluded
    const QImage& bild = u->fenster->leinwand();
    const QRgb rot = qRgb(255, 0, 0), weiss = qRgb(255, 255, 255), blau = qRgb(0, 0, 255);
    // One counter serves both directions: i runs over columns 266 to 269, and i + 122 over rows
    // 388 to 391.
    for (int i = 266; i < 270; ++i) {
      QCOMPARE(bild.pixel(i, 388), rot);
      QCOMPARE(bild.pixel(i, 391), rot);
      QCOMPARE(bild.pixel(266, i + 122), rot);
      QCOMPARE(bild.pixel(269, i + 122), rot);
    }
    QCOMPARE(bild.pixel(267, 389), weiss);
    QCOMPARE(bild.pixel(268, 390), weiss);
    // Just outside the square on the right and left the blue line must continue, which shows that
    // the marker covers no more than its four columns.
    QCOMPARE(bild.pixel(270, 390), blau);
    QCOMPARE(bild.pixel(265, 390), blau);
    QCOMPARE(bild.pixel(268, 392), weiss);
  }

  void markierung_am_rand_des_zahlenbereichs() {
    x_max = 500;  // x_pixel(x) = x + 80
    // The centre still fits a 32-bit integer, as 2147483567 + 80 = 2147483647, but the corner two
    // pixels further does not. The next line does the same at the lower limit.
    QVERIFY_THROWS_EXCEPTION(Gleitkommafehler, markierung_zeichnen(2147483647.0L - 80, 1));
    QVERIFY_THROWS_EXCEPTION(Gleitkommafehler, markierung_zeichnen(-2147483648.0L - 80, 1));
    QCOMPARE(auswerten(grafik, n).anzahl(), 0);
  }

  // The price 0.5 is row 440, the quantity 0.25 is column 205 and the tax 0.5 is 100 pixels high.
  // A tax on the buyers is stacked above the price, up to row 340; one on the sellers hangs below
  // it, down to row 540. The colours are those of the taxed demand and supply lines.
  void steuerrechteck_data() {
    QTest::addColumn<bool>("anbieter");
    QTest::addColumn<std::vector<QPoint>>("ecken");
    QTest::addColumn<Farbe>("farbe");
    QTest::newRow("tax on the buyers") << false << std::vector<QPoint>{{80, 440}, {205, 340}} << farbe::dunkelgruen;
    QTest::newRow("tax on the sellers") << true << std::vector<QPoint>{{80, 540}, {205, 440}} << farbe::dunkelrot;
  }
  void steuerrechteck() {
    QFETCH(bool, anbieter);
    QFETCH(std::vector<QPoint>, ecken);
    QFETCH(Farbe, farbe);
    angebotssteuer = anbieter;
    steuer_preis = 0.5L;
    steuer_menge = 0.25L;
    steuersatz = 0.5L;
    steuereinnahme_zeichnen();
    const Auswertung w = auswerten(grafik, n);
    QCOMPARE(w.anzahl(), 1);
    QVERIFY(w.flaechen[0].rechteck);
    QCOMPARE(w.flaechen[0].ecken, ecken);
    QCOMPARE(w.flaechen[0].stand.stiftfarbe, farbe);
    QCOMPARE(w.flaechen[0].stand.pinselfarbe, farbe);
    QCOMPARE(w.flaechen[0].stand.pinselstil, Pinselstil::vorwaerts_diagonal);
  }

  // The rectangle falls "\", the triangle rises "/", and both leave the picture between their lines.
  void schraffuren() {
    // The band is centred on p 1.0, row 340, and 41 pixels wide, so it covers rows 320 to 360; the
    // blue counts below stay within it, at rows 325 to 354.
    const QRgb blau = qRgb(0, 0, 255);
    // a blue band under both areas
    strecke_zeichnen(Strecke{0, 1.0L, 1, 1.0L}, farbe::blau, 41);
    rechteck_schraffieren(farbe::rot, 0.1L, 0.5L, 0.4L, 1.5L);                                    // (130,440)-(280,240)
    dreieck_schraffieren(Punkt{0.5L, 0.5L}, Punkt{0.9L, 0.5L}, Punkt{0.9L, 1.5L}, farbe::gruen);  // 330..530
    const Auswertung w = auswerten(grafik, n);
    QCOMPARE(int(w.flaechen.size()), 2);
    QCOMPARE(w.flaechen[1].ecken, (std::vector<QPoint>{{330, 440}, {530, 440}, {530, 240}}));
    QCOMPARE(w.flaechen[1].stand.pinselstil, Pinselstil::rueckwaerts_diagonal);
    QCOMPARE(w.flaechen[1].stand.pinselfarbe, farbe::gruen);
    QCOMPARE(w.flaechen[1].stand.stiftfarbe, farbe::gruen);
    QCOMPARE(w.flaechen[1].stand.stiftbreite, 1);

    const QImage bild = gerendert();
    // Inset from the outline, so that only hatch lines are counted.
    const Diagonalen r = diagonalen(bild, QRect(135, 245, 140, 190), qRgb(255, 0, 0));
    QVERIFY2(r.fallend > 200 && r.steigend < r.fallend / 10,
             qPrintable(QString("rectangle: %1 falling, %2 rising").arg(r.fallend).arg(r.steigend)));
    // The sloping side rises at 45 degrees and would itself count as rising pairs. At column 480
    // it is at row 290 and further right it is higher, so this region, starting at row 300, lies
    // below it.
    const Diagonalen t = diagonalen(bild, QRect(480, 300, 45, 135), qRgb(0, 128, 0));
    QVERIFY2(t.steigend > 100 && t.fallend < t.steigend / 10,
             qPrintable(QString("triangle: %1 falling, %2 rising").arg(t.fallend).arg(t.steigend)));
    // the blue band stays visible between the hatch lines, white stays white
    QVERIFY(zaehlen(bild, QRect(140, 325, 130, 30), blau) > 2000);
    QVERIFY(zaehlen(bild, QRect(480, 325, 45, 30), blau) > 700);
    QVERIFY(zaehlen(bild, QRect(140, 400, 130, 30), qRgb(255, 255, 255)) > 1500);
    // outlines in the colour
    QCOMPARE(bild.pixel(200, 439), qRgb(255, 0, 0));  // bottom edge excluded
    QCOMPARE(bild.pixel(130, 350), qRgb(255, 0, 0));
    // Unlike the rectangle, the polygon has its outline on the bottom row 440 itself.
    QCOMPARE(bild.pixel(430, 440), qRgb(0, 128, 0));
  }

  // The third corner maps to about 5e10 pixels, beyond a 32-bit integer. The two valid corners
  // before it must leave no trace, so the corners are converted before recording begins.
  void dreieck_fehler_vor_der_aufzeichnung() {
    QVERIFY_THROWS_EXCEPTION(Gleitkommafehler,
                             dreieck_schraffieren(Punkt{0, 0}, Punkt{1, 0}, Punkt{1e8L, 1}, farbe::rot));
    QCOMPARE(grafik.anzahl(), n);  // not even a recording was started
  }

  void achsenende_null() {
    achsen_zeichnen();
    n = grafik.anzahl();
    // The price axis needs x_max too, because its ticks are placed from the column of x = 0.
    x_max = 0;
    try {
      p_achse_beschriften();
      QFAIL("no fault");
    } catch (const Gleitkommafehler& f) {
      QCOMPARE(f.art(), Fehlerart::ungueltig);  // x_pixel(0) = 0 x 500 / 0
    }
    // Counts figures, not raw operations: here the fault comes with the recording already open,
    // unlike the triangle's.
    QCOMPARE(auswerten(grafik, n).anzahl(), 0);
    QCOMPARE(auswerten(grafik).anzahl(), 3);  // the page and both axes are kept
    // the recording was ended properly: the next routine starts from the defaults again
    x_max = 1;
    p_achse_beschriften();
    const Auswertung w = auswerten(grafik, n);
    QCOMPARE(int(w.texte.size()), 11);
    QCOMPARE(w.linien[0].stand.stiftfarbe, farbe::schwarz);
  }

  // A fault in the middle of a routine keeps what it recorded before; the next show makes it visible.
  void fehler_mitten_in_der_aufzeichnung() {
    // The largest extended value is about 1.19e4932. Tick 2 reaches 2 x 1e4930 x 50 = 1e4932 and
    // still fits; tick 3 would need 1.5e4932. So two ticks and two numbers are recorded before the
    // fault.
    p_max = 1e4930L;  // i x p_max x 0.1 x 500 overflows from tick 3 on
    try {
      p_achse_beschriften();
      QFAIL("no fault");
    } catch (const Gleitkommafehler& f) {
      QCOMPARE(f.art(), Fehlerart::ueberlauf);
    }
    const Auswertung w = auswerten(grafik, n);
    QCOMPARE(int(w.linien.size()), 2);
    QCOMPARE(int(w.texte.size()), 2);
    QCOMPARE(w.linien[1].von, QPoint(65, 440));
    const QImage vorher = u->fenster->leinwand();
    // Columns 65 to 79 of the second tick: recorded, but not yet on the canvas, because the fault
    // left the routine before a show.
    QCOMPARE(zaehlen(vorher, QRect(65, 440, 15, 1), qRgb(0, 0, 0)), 0);
    grafik_zeigen();
    QCOMPARE(zaehlen(u->fenster->leinwand(), QRect(65, 440, 15, 1), qRgb(0, 0, 0)), 15);
  }
};

KALVO_TEST(ZeichnenTest)
#include "zeichnen_test.moc"
