// The four price adjustment rules over several periods, their flags and divergence into overflow.
#include <QtTest>

#include "model/defs.h"
#include "model/oekonom.h"
#include "vergleich.h"
#include "testlauf.h"

using namespace kalvo;

namespace {
enum Regel { cobweb, marshall, walras, walras_proz };

// p and x are taken by value; the rules write the new state to the globals preis and menge and
// return the points of the path. The rule is a plain int because it comes from a data column.
Schritt schritt(int regel, extended p, extended x) {
  switch (regel) {
    case cobweb: return schritt_cobweb(p, x);
    case marshall: return schritt_marshall(p, x);
    case walras: return schritt_walras(p, x);
    default: return schritt_walras_proz(p, x);
  }
}
}  // namespace

class AnpassungTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { defs_initialisieren(); }

  void perioden_data() {
    QTest::addColumn<int>("regel");
    QTest::addColumn<long double>("mb");
    QTest::addColumn<long double>("start_p");
    QTest::addColumn<long double>("start_x");
    QTest::addColumn<Pfad>("zustaende");  // (menge, preis) after each period
    // With demand 1.5 - 2x and supply 2x, the quantity 0.1875 fetches 1.125, at which 0.5625 is
    // supplied; that in turn fetches 0.375, and the cycle closes.
    QTest::newRow("cobweb zyklus") << int(cobweb) << 2.0L << 0.375L << 0.1875L
                                   << Pfad{{0.5625L, 1.125L}, {0.1875L, 0.375L}, {0.5625L, 1.125L}};
    // Demand price 1.125 less supply price 0.375 is 0.75; half of it added to 0.1875 gives 0.5625,
    // which sells at 0.375.
    QTest::newRow("marshall zyklus") << int(marshall) << 2.0L << 0.375L << 0.1875L
                                     << Pfad{{0.5625L, 0.375L}, {0.1875L, 1.125L}, {0.5625L, 0.375L}};
    // The distance to the equilibrium price 0.75 halves each period: 0.375, 0.1875, 0.09375,
    // 0.046875.
    QTest::newRow("walras halbiert") << int(walras) << 2.0L << 0.375L << 0.1875L
                                     << Pfad{{0.28125L, 0.5625L}, {0.328125L, 0.65625L}, {0.3515625L, 0.703125L}};
    // Here the price moves in proportion to itself: 0.375 * (1 + 0.5 * 0.375) = 0.4453125.
    QTest::newRow("walras prozent") << int(walras_proz) << 2.0L << 0.375L << 0.1875L
                                    << Pfad{{0.22265625L, 0.4453125L},
                                            {0.2565765380859375L, 0.513153076171875L},
                                            {0.28696121997199952602386474609375L, 0.5739224399439990520477294921875L}};
    // Above the equilibrium the demand side limits trade: at 1.375 only (1.5 - 1.375) / 2 = 0.0625
    // is bought.
    QTest::newRow("walras von oben") << int(walras) << 2.0L << 2.0L << 0.0L << Pfad{{0.0625L, 1.375L}};
    // With a flat supply line the quantity becomes 1E99 instead of a division by zero, and the
    // next demand price falls to -2E99.
    QTest::newRow("cobweb ohne angebotssteigung")
        << int(cobweb) << 0.0L << 0.375L << 0.1875L << Pfad{{1E99L, 1.125L}, {1E99L, -2E99L}};
    QTest::newRow("walras ohne angebotssteigung")
        << int(walras) << 0.0L << 0.375L << 0.1875L << Pfad{{2.5E98L, -5E98L}};
  }
  void perioden() {
    QFETCH(int, regel);
    QFETCH(long double, mb);
    QFETCH(long double, start_p);
    QFETCH(long double, start_x);
    QFETCH(Pfad, zustaende);
    b = mb;
    preis = start_p;
    menge = start_x;
    // Marker values that handelsmenge would overwrite.
    angebotsmenge = 7;
    nachfragemenge = 8;
    // The periods build on each other: each step starts from the preis and menge the one before
    // left behind.
    for (const Punkt& soll : zustaende) {
      const Punkt vorher{menge, preis};
      menge_negativ = !(soll.x < 0);
      preis_negativ = !(soll.p < 0);
      const Schritt s = schritt(regel, preis, menge);
      KALVO_PUNKT(s.von, vorher.x, vorher.p);
      KALVO_GLEICH(menge, soll.x);
      KALVO_GLEICH(preis, soll.p);
      if (regel == cobweb) {
        // Up to the demand price of the old quantity, then across to the quantity supplied there.
        KALVO_PUNKT(s.ueber, vorher.x, soll.p);
        KALVO_PUNKT(s.nach, soll.x, soll.p);
      } else {
        // The other rules have their corner point already at the new state.
        KALVO_PUNKT(s.ueber, soll.x, soll.p);
      }
      QCOMPARE(menge_negativ, soll.x < 0);
      QCOMPARE(preis_negativ, soll.p < 0);
    }
    // The rules never go through handelsmenge.
    KALVO_GLEICH(angebotsmenge, 7.0L);
    KALVO_GLEICH(nachfragemenge, 8.0L);
  }

  void divergenz_data() {
    QTest::addColumn<int>("regel");
    QTest::addColumn<long double>("mb");
    QTest::addColumn<long double>("alpha_wert");
    // The distance to the equilibrium is multiplied by 1 - 1000 = -999 each period.
    QTest::newRow("walras grosses alpha") << int(walras) << 2.0L << 1000.0L;
    QTest::newRow("walras prozent") << int(walras_proz) << 2.0L << 10.0L;
    QTest::newRow("marshall grosses alpha") << int(marshall) << 2.0L << 1000.0L;
    // Demand slope -2 over supply slope 1: the distance doubles each period and changes sign. An
    // 80-bit long double overflows near 2^16384, so after some 16000 periods, well below the
    // loop's limit.
    QTest::newRow("cobweb flaches angebot") << int(cobweb) << 1.0L << 0.5L;
  }
  // A diverging process ends in the overflow fault; the state of the last completed period stays.
  void divergenz() {
    QFETCH(int, regel);
    QFETCH(long double, mb);
    QFETCH(long double, alpha_wert);
    b = mb;
    alpha = alpha_wert;
    preis = 0.375L;
    menge = 0.1875L;
    int perioden = 0;
    extended letzter_preis = preis, letzte_menge = menge;
    bool letzte_flagge_m = false, letzte_flagge_p = false;
    try {
      for (; perioden < 100000; ++perioden) {
        // The fault is thrown in here, so the copies below still hold the period before. Comparing
        // them with the globals afterwards shows that the failed step wrote nothing.
        schritt(regel, preis, menge);
        letzter_preis = preis;
        letzte_menge = menge;
        letzte_flagge_m = menge_negativ;
        letzte_flagge_p = preis_negativ;
      }
      QFAIL("no overflow");
    } catch (const Gleitkommafehler& f) {
      QCOMPARE(int(f.art()), int(Fehlerart::ueberlauf));
    }
    // The fault must come from growth over several periods, not from the first step.
    QVERIFY(perioden > 2);
    KALVO_GLEICH(preis, letzter_preis);
    KALVO_GLEICH(menge, letzte_menge);
    QCOMPARE(menge_negativ, letzte_flagge_m);
    QCOMPARE(preis_negativ, letzte_flagge_p);
  }
};

KALVO_TEST(AnpassungTest)
#include "anpassung_test.moc"
