// Automatic axis ends: the decade of the candidate, halved down towards the market's size.
#include <QtTest>
#include <limits>

#include "model/defs.h"
#include "model/oekonom.h"
#include "vergleich.h"
#include "testlauf.h"

using namespace kalvo;

namespace {
// The expected axis end when the market has size 0: halving then goes on until the next half would
// round to 0.
const long double kleinste = std::numeric_limits<long double>::denorm_min();
}

class AchsenTest : public QObject {
  Q_OBJECT
 private slots:
  // The model works on global variables, so each test and each data row starts again from the
  // built-in market.
  void init() { defs_initialisieren(); }

  void maximum_data() {
    QTest::addColumn<long double>("mc");
    QTest::addColumn<long double>("v");
    QTest::addColumn<long double>("r");
    // Built-in market: s = 1.5 + 0 + 0.375 = 1.875.
    QTest::newRow("unter 1") << 1.5L << 0.75L << 1.0L;
    QTest::newRow("null") << 1.5L << 0.0L << 1.0L;
    QTest::newRow("1 zaehlt zur naechsten dekade") << 1.5L << 1.0L << 2.5L;
    QTest::newRow("knapp unter 10") << 1.5L << 9.99L << 2.5L;
    // 10 already belongs to the next decade: 100 is halved to 3.125, as 1.5625 would fall below s.
    QTest::newRow("10") << 1.5L << 10.0L << 3.125L;
    QTest::newRow("betrag") << 1.5L << -150.0L << 1.953125L;
    QTest::newRow("1E99 halbiert bis knapp ueber s") << 1.5L << 1E99L << 0.0L;
    // c = 1E30 makes s so large that the power of ten stays unhalved.
    QTest::newRow("zehn") << 1E30L << 1.0L << 10.0L;
    QTest::newRow("100 gibt 1000") << 1E30L << 100.0L << 1000.0L;
    // 1E21 is exact in a 64-bit mantissa, while 1E30 in the next row is not, as 5^30 needs more
    // than 64 bits.
    QTest::newRow("exakte zehnerpotenz") << 1E30L << 5E20L << 1E21L;
    QTest::newRow("gerundete zehnerpotenz") << 1E30L << 2E29L << 1E30L;
  }
  void maximum() {
    QFETCH(long double, mc);
    QFETCH(long double, v);
    QFETCH(long double, r);
    // Only c changes; a, b and d stay those of the built-in market.
    c = mc;
    const extended ergebnis = achsen_maximum(v);
    // An r of 0 marks the row without a fixed result, where only the interval is checked.
    if (r != 0) {
      KALVO_GLEICH(ergebnis, r);
    } else {
      // Halved as long as the half exceeds s: the result lies in (s, 2 s].
      const extended s = 1.875L;
      QVERIFY(ergebnis > s && ergebnis * 0.5L <= s);
    }
  }

  void maximum_fehler() {
    b = d = 0;
    menge_negativ = true;
    KALVO_FEHLER(achsen_maximum(0.5L), Fehlerart::division_durch_null);  // s is needed even below 1
    // With a = c the equilibrium quantity becomes 0 / 0, which is reported as an invalid operation
    // instead of a division by zero.
    a = c;
    KALVO_FEHLER(achsen_maximum(5), Fehlerart::ungueltig);
    QVERIFY(menge_negativ);
    // With b = d = 0 still in place the division would fail before the overflow could show.
    defs_initialisieren();
    KALVO_FEHLER(achsen_maximum(std::numeric_limits<long double>::max()), Fehlerart::ueberlauf);
  }

  void maximum_setzt_flagge() {
    // The lines meet at (2 - 5) / (1 + 1) = -1.5, so the flag must rise even though the argument
    // is below 1.
    a = 5;
    b = 1;
    c = 2;
    d = -1;
    menge_negativ = false;
    achsen_maximum(0.5L);
    QVERIFY(menge_negativ);
  }

  void automatisch_data() {
    QTest::addColumn<long double>("ma");
    QTest::addColumn<long double>("mb");
    QTest::addColumn<long double>("mc");
    QTest::addColumn<long double>("md");
    QTest::addColumn<long double>("x_vorher");
    QTest::addColumn<long double>("x_soll");
    QTest::addColumn<long double>("p_soll");
    QTest::addColumn<bool>("menge_neg");
    QTest::newRow("standardmarkt") << 0.0L << 2.0L << 1.5L << -2.0L << 2.0L << 1.0L << 2.5L << false;
    QTest::newRow("c = 150") << 0.0L << 2.0L << 150.0L << -2.0L << 2.0L << 100.0L << 250.0L << false;
    QTest::newRow("doppelte gleichgewichtsmenge") << 0.0L << 0.1L << 1.0L << -0.1L << 2.0L << 6.25L << 10.0L << false;
    QTest::newRow("negatives gleichgewicht") << 5.0L << 1.0L << 2.0L << -1.0L << 2.0L << 10.0L << 10.0L << true;
    // A horizontal demand line has no end on the quantity axis, so the old x_max is the candidate:
    // 2 leads to 10 and down to 2.5, 50 leads to 100 and down to 1.5625.
    QTest::newRow("waagrechte nachfrage, alt 2") << 0.0L << 4.0L << 1.2L << 0.0L << 2.0L << 2.5L << 2.5L << false;
    QTest::newRow("waagrechte nachfrage, alt 50") << 0.0L << 4.0L << 1.2L << 0.0L << 50.0L << 1.5625L << 2.5L << false;
    // c equals twice the equilibrium quantity (12): the demand line's end |c/d| = 8 decides, not 12.
    QTest::newRow("c = 2 x*") << 0.0L << 0.5L << 12.0L << -1.5L << 2.0L << 10.0L << 25.0L << false;
    QTest::newRow("a = c = 0") << 0.0L << 2.0L << 0.0L << -2.0L << 2.0L << kleinste << kleinste << false;
  }
  void automatisch() {
    QFETCH(long double, ma);
    QFETCH(long double, mb);
    QFETCH(long double, mc);
    QFETCH(long double, md);
    QFETCH(long double, x_vorher);
    QFETCH(long double, x_soll);
    QFETCH(long double, p_soll);
    QFETCH(bool, menge_neg);
    a = ma;
    b = mb;
    c = mc;
    d = md;
    x_max = x_vorher;
    p_max = 123;
    // Start from the opposite of the expected flag, so that a flag left unwritten fails the row.
    menge_negativ = !menge_neg;
    achsen_auto();
    KALVO_GLEICH(x_max, x_soll);
    KALVO_GLEICH(p_max, p_soll);
    QCOMPARE(menge_negativ, menge_neg);
  }

  void automatisch_fehler() {
    b = d = 0;
    x_max = 3;
    p_max = 4;
    KALVO_FEHLER(achsen_auto(), Fehlerart::division_durch_null);
    // The fault must come before either axis end is written, or the diagram would be left with one
    // new and one old end.
    KALVO_GLEICH(x_max, 3.0L);
    KALVO_GLEICH(p_max, 4.0L);
  }
};

KALVO_TEST(AchsenTest)
#include "achsen_test.moc"
