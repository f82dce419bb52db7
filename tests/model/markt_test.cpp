// Market functions, equilibrium, warnings, display decimals, surplus and tax formulas, elasticity.
#include <QtTest>
#include <cmath>
#include <limits>

#include "model/defs.h"
#include "model/oekonom.h"
#include "vergleich.h"
#include "testlauf.h"

using namespace kalvo;

namespace {
// Rows of elastizitaet that expect a value carry this number; it must not coincide with one of the
// fault numbers below.
constexpr int kein_fehler = -1;
const int dz = int(Fehlerart::division_durch_null);
const int ug = int(Fehlerart::ungueltig);
const int ue = int(Fehlerart::ueberlauf);

// Sets the global market that most functions under test read: supply is p = a + b·x and demand p =
// c + d·x, so b is normally positive and d negative.
void markt(extended na, extended nb, extended nc, extended nd) {
  a = na;
  b = nb;
  c = nc;
  d = nd;
}
}  // namespace

// The functions under test communicate through the globals of defs.h: parameters, results and the
// two warning flags. A test therefore prepares the globals, calls, and then checks both what
// changed and what had to stay.
class MarktTest : public QObject {
  Q_OBJECT
 private slots:
  // Qt Test calls this before every test function and again before every data row, so parameters,
  // results and flags left by one row cannot influence the next.
  void init() { defs_initialisieren(); }

  // The quantity is (c - a) / (b - d) and the price a + b times that quantity. For the standard
  // market this is 1.5 / 4 = 0.375 and 2 · 0.375 = 0.75.
  void gleichgewicht_data() {
    QTest::addColumn<long double>("sa");
    QTest::addColumn<long double>("sb");
    QTest::addColumn<long double>("nc");
    QTest::addColumn<long double>("nd");
    QTest::addColumn<long double>("menge");
    QTest::addColumn<long double>("preis");
    QTest::newRow("standardmarkt") << 0.0L << 2.0L << 1.5L << -2.0L << 0.375L << 0.75L;
    // The tax of 0.25 raises the supply line: 1.25 / 4 = 0.3125 at the price 0.25 + 0.625 = 0.875.
    // Taken from the demand intercept in the next row, it gives the same quantity at a price lower
    // by the tax.
    QTest::newRow("steuer auf anbieter") << 0.25L << 2.0L << 1.5L << -2.0L << 0.3125L << 0.875L;
    QTest::newRow("steuer auf nachfrager") << 0.0L << 2.0L << 1.25L << -2.0L << 0.3125L << 0.625L;
    // Negative results are returned as they are and only flagged: (1 - 2) / 2 = -0.5, price 2 -
    // 0.5 = 1.5.
    QTest::newRow("negative menge") << 2.0L << 1.0L << 1.0L << -1.0L << -0.5L << 1.5L;
    QTest::newRow("negativer preis") << -3.0L << 1.0L << -1.0L << -1.0L << 1.0L << -2.0L;
    QTest::newRow("beides negativ") << -1.0L << 1.0L << -3.0L << -1.0L << -1.0L << -2.0L;
  }
  void gleichgewicht() {
    QFETCH(long double, sa);
    QFETCH(long double, sb);
    QFETCH(long double, nc);
    QFETCH(long double, nd);
    QFETCH(long double, menge);
    QFETCH(long double, preis);
    // The flags are assigned, not accumulated: start each from the opposite of what the call must give.
    menge_negativ = !(menge < 0);
    preis_negativ = !(preis < 0);
    // gg_menge_aus may set only the quantity flag, so the price flag is remembered to prove that
    // it stays.
    const bool preis_flagge_vorher = preis_negativ;
    KALVO_GLEICH(gg_menge_aus(sa, sb, nc, nd), menge);
    QCOMPARE(menge_negativ, menge < 0);
    QCOMPARE(preis_negativ, preis_flagge_vorher);
    // Turns the quantity flag to the wrong value on purpose; if gg_preis_aus wrote it too, the
    // last comparison would fail.
    const bool menge_flagge_vorher = menge_negativ = !menge_negativ;
    KALVO_GLEICH(gg_preis_aus(sa, sb, nc, nd), preis);
    QCOMPARE(preis_negativ, preis < 0);
    QCOMPARE(menge_negativ, menge_flagge_vorher);
  }

  // Rows with the flags off and on show together that a fault leaves them as they were, since
  // either starting value alone could be what a stray assignment writes.
  void gleichgewicht_fehler_data() {
    QTest::addColumn<long double>("sa");
    QTest::addColumn<long double>("sb");
    QTest::addColumn<long double>("nc");
    QTest::addColumn<long double>("nd");
    QTest::addColumn<bool>("flaggen");
    QTest::addColumn<int>("art");
    // With both slopes 0 the lines are parallel: 1.5 / 0 is a division by zero. Identical lines in
    // the later rows give 0 / 0 instead, which counts as invalid.
    QTest::newRow("steigungen 0") << 0.0L << 0.0L << 1.5L << 0.0L << false << dz;
    QTest::newRow("steigungen 0, flaggen an") << 0.0L << 0.0L << 1.5L << 0.0L << true << dz;
    QTest::newRow("gleiche geraden") << 1.0L << 0.0L << 1.0L << 0.0L << false << ug;
    QTest::newRow("gleiche geraden, flaggen an") << 1.0L << 0.0L << 1.0L << 0.0L << true << ug;
    QTest::newRow("gleiche steigung") << 1.0L << -2.0L << 3.0L << -2.0L << true << dz;
    // The difference of the intercepts, about 2E4900, divided by 2E-4000 is far beyond the long
    // double range.
    QTest::newRow("quotient zu gross") << 1E4900L << 1E-4000L << -1E4900L << -1E-4000L << true << ue;
    // Here the subtraction itself overflows: 2E4932 exceeds the largest long double of about
    // 1.19E4932, so no division is reached.
    QTest::newRow("differenz zu gross") << 1E4932L << 1.0L << -1E4932L << -1.0L << false << ue;
  }
  void gleichgewicht_fehler() {
    QFETCH(long double, sa);
    QFETCH(long double, sb);
    QFETCH(long double, nc);
    QFETCH(long double, nd);
    QFETCH(bool, flaggen);
    QFETCH(int, art);
    menge_negativ = preis_negativ = flaggen;
    KALVO_FEHLER(gg_menge_aus(sa, sb, nc, nd), Fehlerart(art));
    KALVO_FEHLER(gg_preis_aus(sa, sb, nc, nd), Fehlerart(art));
    QCOMPARE(menge_negativ, flaggen);
    QCOMPARE(preis_negativ, flaggen);
  }

  void preis_und_mengenfunktionen() {
    markt(0.5L, 2, 1.5L, -2);
    // Both lines pass through quantity 0.25 at price 1: 0.5 + 2 · 0.25 and 1.5 - 2 · 0.25. The
    // inverse functions below give (1.5 - 0.5) / 2 = 0.5 and (0.5 - 1.5) / -2 = 0.5.
    KALVO_GLEICH(angebot_p(0.25L), 1.0L);
    KALVO_GLEICH(nachfrage_p(0.25L), 1.0L);
    KALVO_GLEICH(angebot_x(1.5L), 0.5L);
    KALVO_GLEICH(nachfrage_x(0.5L), 0.5L);
    b = -0.0L;  // negative zero is a zero slope as well
    d = 0;
    // A horizontal line has no single quantity for a price, so unendlich_menge is returned instead
    // of dividing by zero, with a positive sign for the price -7 as well.
    KALVO_GLEICH(angebot_x(7), unendlich_menge);
    KALVO_GLEICH(nachfrage_x(-7), unendlich_menge);
    // minimum gives its second value when it is not larger: visible in the sign of a zero.
    QVERIFY(std::signbit(minimum(0.0L, -0.0L)));
    QVERIFY(!std::signbit(minimum(-0.0L, 0.0L)));
    KALVO_GLEICH(minimum(1, 2), 1.0L);
    KALVO_GLEICH(minimum(2, 1), 1.0L);
  }

  void mengenfunktionen_fehler() {
    markt(-1E4932L, 1, 1E4932L, -1);
    // The subtraction p - a already overflows here: 1E4932 + 1E4932. For demand the same happens
    // with p - c at the negative end.
    KALVO_FEHLER(angebot_x(1E4932L), Fehlerart::ueberlauf);
    KALVO_FEHLER(nachfrage_x(-1E4932L), Fehlerart::ueberlauf);
    markt(0, 1E-4000L, 0, -1E-4000L);
    // Now the difference is harmless and the quotient overflows: 1E4000 / 1E-4000 = 1E8000.
    KALVO_FEHLER(angebot_x(1E4000L), Fehlerart::ueberlauf);
    KALVO_FEHLER(nachfrage_x(1E4000L), Fehlerart::ueberlauf);
    markt(0, 1E4000L, 1E4932L, 1E4932L);
    KALVO_FEHLER(angebot_p(1E4000L), Fehlerart::ueberlauf);  // the product
    KALVO_FEHLER(nachfrage_p(1), Fehlerart::ueberlauf);      // the sum
  }

  // With a = 0 and c = 1.5 supply is p / b and demand (p - 1.5) / d; the smaller one is traded. At
  // 0.375 that is 0.1875 against 0.5625, so supply limits the trade.
  void handelsmenge_data() {
    QTest::addColumn<long double>("sb");
    QTest::addColumn<long double>("nd");
    QTest::addColumn<long double>("p");
    QTest::addColumn<long double>("angebot");
    QTest::addColumn<long double>("nachfrage");
    QTest::addColumn<long double>("ergebnis");
    QTest::newRow("gleichgewichtspreis halb") << 2.0L << -2.0L << 0.375L << 0.1875L << 0.5625L << 0.1875L;
    QTest::newRow("ueber gleichgewicht") << 2.0L << -2.0L << 1.125L << 0.5625L << 0.1875L << 0.1875L;
    // Below the supply intercept the supplied quantity is negative, -1 / 2 = -0.5. It is not cut
    // off at 0 but becomes the result and sets the quantity flag.
    QTest::newRow("unter a") << 2.0L << -2.0L << -1.0L << -0.5L << 1.25L << -0.5L;
    // Horizontal supply offers unendlich_menge, so the minimum leaves the decision to demand.
    QTest::newRow("b = 0") << 0.0L << -2.0L << 0.375L << unendlich_menge << 0.5625L << 0.5625L;
    QTest::newRow("b = d = 0") << 0.0L << 0.0L << 0.375L << unendlich_menge << unendlich_menge << unendlich_menge;
  }
  void handelsmenge() {
    QFETCH(long double, sb);
    QFETCH(long double, nd);
    QFETCH(long double, p);
    QFETCH(long double, angebot);
    QFETCH(long double, nachfrage);
    QFETCH(long double, ergebnis);
    markt(0, sb, 1.5L, nd);
    menge_negativ = !(ergebnis < 0);
    preis_negativ = true;
    // The qualification is needed because the test slot has the same name and would be found
    // first.
    KALVO_GLEICH(kalvo::handelsmenge(p), ergebnis);
    // The call also leaves both sides in the globals angebotsmenge and nachfragemenge, not only
    // the minimum it returns.
    KALVO_GLEICH(angebotsmenge, angebot);
    KALVO_GLEICH(nachfragemenge, nachfrage);
    QCOMPARE(menge_negativ, ergebnis < 0);
    QVERIFY(preis_negativ);  // not a price test
  }

  void meldung_data() {
    QTest::addColumn<bool>("menge");
    QTest::addColumn<bool>("preis");
    QTest::addColumn<QString>("text");
    QTest::newRow("keine") << false << false << "";
    QTest::newRow("menge") << true << false << "Negative Menge!";
    QTest::newRow("preis") << false << true << "Negativer Preis!";
    // There is room for one warning only, and the negative price takes precedence over the
    // negative quantity.
    QTest::newRow("beide: nur der preis") << true << true << "Negativer Preis!";
  }
  void meldung() {
    QFETCH(bool, menge);
    QFETCH(bool, preis);
    QFETCH(QString, text);
    menge_negativ = menge;
    preis_negativ = preis;
    // Old text in the target shows that it is replaced, and emptied when there is no warning.
    std::string t = "alter Text";
    meldung_bilden(t);
    QCOMPARE(QString::fromStdString(t), text);
    QVERIFY(!menge_negativ && !preis_negativ);
    // The first call consumed the flags, so a second one without a new calculation must empty the
    // text again.
    meldung_bilden(t);
    QVERIFY(t.empty());
  }

  // The limits 0.0101, 0.101, 1.01, 10.01, 100.01 and 1000.01 apply to the magnitude, and each
  // still belongs to the larger number of decimals. nextafter gives the very next long double,
  // where one decimal is dropped: 1.01 has 4, its successor 3.
  void nachkommastellen_data() {
    QTest::addColumn<long double>("v");
    QTest::addColumn<int>("stellen");
    QTest::newRow("0") << 0.0L << 6;
    QTest::newRow("-0.0101") << -0.0101L << 6;
    QTest::newRow("ueber 0.0101") << std::nextafter(0.0101L, 1.0L) << 5;
    QTest::newRow("0.101") << 0.101L << 5;
    QTest::newRow("ueber 0.101") << std::nextafter(0.101L, 1.0L) << 4;
    QTest::newRow("1.01") << 1.01L << 4;
    QTest::newRow("ueber 1.01") << std::nextafter(1.01L, 2.0L) << 3;
    QTest::newRow("1.02") << 1.02L << 3;
    QTest::newRow("10.01") << 10.01L << 3;
    QTest::newRow("ueber 10.01") << std::nextafter(10.01L, 20.0L) << 2;
    QTest::newRow("-100.01") << -100.01L << 2;
    QTest::newRow("ueber 100.01") << std::nextafter(100.01L, 200.0L) << 1;
    QTest::newRow("1000.01") << 1000.01L << 1;
    QTest::newRow("ueber 1000.01") << std::nextafter(1000.01L, 2000.0L) << 0;
    QTest::newRow("1E99") << 1E99L << 0;
  }
  void nachkommastellen() {
    QFETCH(long double, v);
    QFETCH(int, stellen);
    QCOMPARE(kalvo::nachkommastellen(v), stellen);
  }

  // The triangle runs from the intercept on the price axis to the equilibrium price and on to the
  // equilibrium point. In the standard market both areas are 0.75 · 0.375 / 2 = 0.140625.
  void renten_data() {
    QTest::addColumn<long double>("ma");
    QTest::addColumn<long double>("mb");
    QTest::addColumn<long double>("mc");
    QTest::addColumn<long double>("md");
    QTest::addColumn<Pfad>("kr_dreieck");
    QTest::addColumn<long double>("kr");
    QTest::addColumn<long double>("pr");
    QTest::addColumn<bool>("menge_neg");
    QTest::addColumn<bool>("preis_neg");
    QTest::newRow("standardmarkt") << 0.0L << 2.0L << 1.5L << -2.0L << Pfad{{0, 1.5L}, {0, 0.75L}, {0.375L, 0.75L}}
                                   << 0.140625L << 0.140625L << false << false;
    // The quantity -0.5 is drawn as 0, so the triangle collapses onto the price axis and both
    // surpluses are 0; the flag still reports the negative quantity.
    QTest::newRow("negative menge") << 2.0L << 1.0L << 1.0L << -1.0L << Pfad{{0, 1}, {0, 1.5L}, {0, 1.5L}} << 0.0L
                                    << 0.0L << true << false;
    // The price -2 is drawn as 0. The producers then have (0 + 3) · 1 / 2 = 1.5, while the
    // consumers' (-1 - 0) · 1 / 2 would be negative and is given as 0.
    QTest::newRow("negativer preis") << -3.0L << 1.0L << -1.0L << -1.0L << Pfad{{0, -1}, {0, 0}, {1, 0}} << 0.0L << 1.5L
                                     << false << true;
  }
  void renten() {
    QFETCH(long double, ma);
    QFETCH(long double, mb);
    QFETCH(long double, mc);
    QFETCH(long double, md);
    QFETCH(Pfad, kr_dreieck);
    QFETCH(long double, kr);
    QFETCH(long double, pr);
    QFETCH(bool, menge_neg);
    QFETCH(bool, preis_neg);
    markt(ma, mb, mc, md);
    Punkt p1, p2, p3;
    konsumentenrente_flaeche(p1, p2, p3);
    KALVO_PUNKT(p1, kr_dreieck[0].x, kr_dreieck[0].p);
    KALVO_PUNKT(p2, kr_dreieck[1].x, kr_dreieck[1].p);
    KALVO_PUNKT(p3, kr_dreieck[2].x, kr_dreieck[2].p);
    KALVO_GLEICH(konsumentenrente, kr);
    QCOMPARE(menge_negativ, menge_neg);
    QCOMPARE(preis_negativ, preis_neg);
    // Cleared so that the second function has to set the flags itself instead of inheriting them
    // from the first.
    menge_negativ = preis_negativ = false;
    produzentenrente_flaeche(p1, p2, p3);
    KALVO_PUNKT(p1, 0.0L, ma);  // the supply line's intercept, the rest as before
    KALVO_PUNKT(p2, kr_dreieck[1].x, kr_dreieck[1].p);
    KALVO_PUNKT(p3, kr_dreieck[2].x, kr_dreieck[2].p);
    KALVO_GLEICH(produzentenrente, pr);
    QCOMPARE(menge_negativ, menge_neg);
    QCOMPARE(preis_negativ, preis_neg);
  }

  void renten_fehler() {
    // Two different horizontal lines have no intersection. The value 9 in both results shows
    // whether a fault overwrites them.
    markt(1, 0, 2, 0);
    konsumentenrente = produzentenrente = 9;
    menge_negativ = true;
    preis_negativ = false;
    Punkt p1, p2, p3{5, 5};
    KALVO_FEHLER(konsumentenrente_flaeche(p1, p2, p3), Fehlerart::division_durch_null);
    KALVO_PUNKT(p1, 0.0L, 2.0L);  // set before the fault
    KALVO_PUNKT(p3, 5.0L, 5.0L);
    KALVO_GLEICH(konsumentenrente, 9.0L);
    // Now the two lines coincide, so the equilibrium is 0 / 0 and the kind of fault changes to
    // invalid.
    c = 1;
    KALVO_FEHLER(produzentenrente_flaeche(p1, p2, p3), Fehlerart::ungueltig);
    KALVO_GLEICH(produzentenrente, 9.0L);
    QVERIFY(menge_negativ && !preis_negativ);
  }

  // Without tax the first market has quantity 1 and price 1. With 0.75 on suppliers it is 2.25 / 3
  // = 0.75 at 1.5, so the loss is 0.25 · 0.75 / 2 = 0.09375 and the buyers bear 0.5 / 0.75, two
  // thirds of the tax, given in percent.
  void steuern_data() {
    QTest::addColumn<long double>("ma");
    QTest::addColumn<long double>("mb");
    QTest::addColumn<long double>("mc");
    QTest::addColumn<long double>("md");
    QTest::addColumn<long double>("t");
    QTest::addColumn<bool>("anbieter");
    QTest::addColumn<long double>("menge_t");
    QTest::addColumn<long double>("preis_t");
    QTest::addColumn<long double>("verlust");
    QTest::addColumn<long double>("inzidenz_soll");
    QTest::addColumn<long double>("kr");
    QTest::addColumn<long double>("pr");
    QTest::newRow("anbieter") << 0.0L << 1.0L << 3.0L << -2.0L << 0.75L << true << 0.75L << 1.5L << 0.09375L
                              << 200.0L / 3 << 0.5625L << 0.28125L;
    // On the demand side the market price falls to 0.75 but buyers pay 1.5 including tax, so
    // incidence and surpluses equal those of the row before.
    QTest::newRow("nachfrager") << 0.0L << 1.0L << 3.0L << -2.0L << 0.75L << false << 0.75L << 0.75L << 0.09375L
                                << 200.0L / 3 << 0.5625L << 0.28125L;
    QTest::newRow("standardmarkt anbieter")
        << 0.0L << 2.0L << 1.5L << -2.0L << 0.5L << true << 0.25L << 1.0L << 0.03125L << 50.0L << 0.0625L << 0.0625L;
    QTest::newRow("standardmarkt nachfrager")
        << 0.0L << 2.0L << 1.5L << -2.0L << 0.5L << false << 0.25L << 0.5L << 0.03125L << 50.0L << 0.0625L << 0.0625L;
    // With a negative tax the quantity grows from 0.375 to 0.5. Both factors of the loss are
    // negative, -0.125 · -0.5 / 2, so it stays positive.
    QTest::newRow("subvention") << 0.0L << 2.0L << 1.5L << -2.0L << -0.5L << true << 0.5L << 0.5L << 0.03125L << 50.0L
                                << 0.25L << 0.25L;
  }
  void steuern() {
    QFETCH(long double, ma);
    QFETCH(long double, mb);
    QFETCH(long double, mc);
    QFETCH(long double, md);
    QFETCH(long double, t);
    QFETCH(bool, anbieter);
    QFETCH(long double, menge_t);
    QFETCH(long double, preis_t);
    QFETCH(long double, verlust);
    QFETCH(long double, inzidenz_soll);
    QFETCH(long double, kr);
    QFETCH(long double, pr);
    markt(ma, mb, mc, md);
    // The tax formulas take no arguments: the untaxed and taxed equilibria, the rate and the taxed
    // side all have to be in the globals before they are called.
    gg_menge = gg_menge_aus(a, b, c, d);
    gg_preis = gg_preis_aus(a, b, c, d);
    steuersatz = t;
    angebotssteuer = anbieter;
    // Set up the taxed state as the tax page does.
    if (anbieter) {
      steuer_menge = gg_menge_aus(a + t, b, c, d);
      steuer_preis = gg_preis_aus(a + t, b, c, d);
    } else {
      steuer_menge = gg_menge_aus(a, b, c - t, d);
      steuer_preis = gg_preis_aus(a, b, c - t, d);
    }
    KALVO_GLEICH(steuer_menge, menge_t);
    KALVO_GLEICH(steuer_preis, preis_t);
    KALVO_GLEICH(allokationsverlust_aus(), verlust);
    const extended inz = inzidenz_aus();
    // Two thirds of 100 has no exact binary form, so this one is compared with a relative
    // tolerance. The expected value must be positive, or the bound would be negative and never
    // met.
    QVERIFY2(std::fabs(inz - inzidenz_soll) <= 1E-16L * inzidenz_soll, qPrintable(QString::number(double(inz))));
    KALVO_GLEICH(kr_nach_steuer_aus(), kr);
    KALVO_GLEICH(pr_nach_steuer_aus(), pr);
  }

  void steuern_fehler() {
    gg_menge = gg_menge_aus(a, b, c, d);
    gg_preis = gg_preis_aus(a, b, c, d);
    // At rate 0 the price change and the tax are both 0, hence 0 / 0 and invalid, whichever side
    // is taxed.
    steuersatz = 0;
    for (bool anbieter : {true, false}) {
      angebotssteuer = anbieter;
      steuer_preis = gg_preis_aus(a + steuersatz, b, c, d);
      KALVO_FEHLER(inzidenz_aus(), Fehlerart::ungueltig);
      // A price that no longer matches the rate gives -0.25 / 0, which is reported as a division
      // by zero instead.
      steuer_preis = 0.5L;  // stale equilibrium price
      KALVO_FEHLER(inzidenz_aus(), Fehlerart::division_durch_null);
    }
    markt(1, 0, 2, 0);
    steuersatz = 0.5L;
    preis_negativ = true;
    KALVO_FEHLER(kr_nach_steuer_aus(), Fehlerart::division_durch_null);
    KALVO_FEHLER(pr_nach_steuer_aus(), Fehlerart::division_durch_null);
    QVERIFY(preis_negativ);
    // The loss needs only the stored quantities and the rate, so it works even where the lines
    // have no intersection: steuer_menge is still 0 from init, giving 0.375 · 0.5 · 0.5.
    KALVO_GLEICH(allokationsverlust_aus(), (gg_menge - steuer_menge) * 0.5L * 0.5L);
  }

  // The elasticity is the price on the line divided by slope times quantity. For demand at 0.5 the
  // price is 1.5 - 1 = 0.5, and 0.5 / (-2 · 0.5) = -0.5.
  void elastizitaet_data() {
    QTest::addColumn<long double>("n");
    QTest::addColumn<long double>("s");
    QTest::addColumn<long double>("x");
    QTest::addColumn<long double>("e");
    QTest::addColumn<int>("fehler");
    QTest::newRow("nachfrage 0.5") << 1.5L << -2.0L << 0.5L << -0.5L << kein_fehler;
    QTest::newRow("nachfrage 0.25") << 1.5L << -2.0L << 0.25L << -2.0L << kein_fehler;
    QTest::newRow("angebot 0.5") << 0.0L << 2.0L << 0.5L << 1.0L << kein_fehler;
    // Quantity 0 or slope 0 would mean dividing by zero; unendlich_menge is returned instead, also
    // for minus zero.
    QTest::newRow("menge 0") << 1.5L << -2.0L << 0.0L << unendlich_menge << kein_fehler;
    QTest::newRow("menge -0") << 1.5L << -2.0L << -0.0L << unendlich_menge << kein_fehler;
    QTest::newRow("steigung 0") << 0.5L << 0.0L << 3.0L << unendlich_menge << kein_fehler;
    QTest::newRow("preis laeuft ueber vor dem test") << 1E4932L << 1E4932L << 1.0L << 0.0L << ue;
    // Mathematically the result would be 1, but the reciprocal of the slope is formed first and
    // 1E4940 is out of range; a different order of the operations would change this outcome.
    QTest::newRow("kehrwert laeuft ueber") << 0.0L << 1E-4940L << 1.0L << 0.0L << ue;
  }
  void elastizitaet() {
    QFETCH(long double, n);
    QFETCH(long double, s);
    QFETCH(long double, x);
    QFETCH(long double, e);
    QFETCH(int, fehler);
    if (fehler == kein_fehler)
      KALVO_GLEICH(kalvo::elastizitaet(n, s, x), e);
    else
      KALVO_FEHLER(kalvo::elastizitaet(n, s, x), Fehlerart(fehler));
  }
};

KALVO_TEST(MarktTest)
#include "markt_test.moc"
