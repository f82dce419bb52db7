// The stability verdict against the simulated path: the gap to the equilibrium must change by the
// factor the verdict names, and grow, shrink or cycle as it says.
#include <QtTest>
#include <cmath>

#include "model/anpassung.h"
#include "model/defs.h"
#include "model/oekonom.h"
#include "testlauf.h"
#include "vergleich.h"

using namespace kalvo;

// Runs markets period by period and checks that the gap to the equilibrium behaves as
// stabilitaet() predicts, then checks the wording of the verdict and its behaviour at the edge of
// the number range. Market, alpha, model flags, price and quantity are shared globals: a test sets
// them first, then asks for the verdict or takes steps that change price and quantity in place.
// init() restores the defaults before each test and each data row, which the later tests need
// because they set only some of the values. The two declarations let the enums be columns of data
// tables.
Q_DECLARE_METATYPE(kalvo::Anpassungsmodell)
Q_DECLARE_METATYPE(kalvo::Urteil)

namespace {

// Writes all four flags, so exactly one is true whatever model was set before. stabilitaet() takes
// no argument and has to find its rule in the globals.
void modell_setzen(Anpassungsmodell m) {
  modell_cobweb = m == Anpassungsmodell::cobweb;
  modell_marshall = m == Anpassungsmodell::marshall;
  modell_walras = m == Anpassungsmodell::walras;
  modell_walras_proz = m == Anpassungsmodell::walras_proz;
}

// The model passed here must be the one given to modell_setzen(), or the path and the verdict
// would follow different rules.
void schritt(Anpassungsmodell m) {
  switch (m) {
    case Anpassungsmodell::cobweb: schritt_cobweb(preis, menge); break;
    case Anpassungsmodell::marshall: schritt_marshall(preis, menge); break;
    case Anpassungsmodell::walras: schritt_walras(preis, menge); break;
    case Anpassungsmodell::walras_proz: schritt_walras_proz(preis, menge); break;
  }
}

// The gap the rule moves: the quantity under Marshall, the price under the others.
extended abstand(Anpassungsmodell m) {
  // The gap keeps its sign, negative below the equilibrium, so that the product of two successive
  // gaps tells a monotone path from an oscillating one.
  return m == Anpassungsmodell::marshall ? menge - gg_menge_aus(a, b, c, d) : preis - gg_preis_aus(a, b, c, d);
}

// The order of the fields matters because the table fills them by position. No entry has b = d or
// a zero slope, so each market has an equilibrium and a factor under all four rules.
struct Markt {
  const char* name;
  extended a, b, c, d;
};

}  // namespace

class StabilitaetTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { defs_initialisieren(); }

  void gegen_pfad_data() {
    QTest::addColumn<long double>("ma");
    QTest::addColumn<long double>("mb");
    QTest::addColumn<long double>("mc");
    QTest::addColumn<long double>("md");
    QTest::addColumn<Anpassungsmodell>("modell");
    QTest::addColumn<long double>("alpha_wert");
    const Markt maerkte[] = {{"vorgabe", 0, 2, 1.5L, -2},
                             {"steiles angebot", 0, 4, 1.5L, -2},
                             {"flaches angebot", 0, 1, 1.5L, -2},
                             {"verschoben", 0.5L, 0.5L, 3, -1.5L}};
    const Anpassungsmodell modelle[] = {Anpassungsmodell::cobweb, Anpassungsmodell::marshall, Anpassungsmodell::walras,
                                        Anpassungsmodell::walras_proz};
    for (const Markt& mk : maerkte)
      for (Anpassungsmodell m : modelle)
        for (extended al : {0.1L, 0.5L, 1.5L}) {
          // One row per market is enough here. The comparison is exact because both sides come
          // from the same literal 0.5L.
          if (m == Anpassungsmodell::cobweb && al != 0.5L) continue;  // Cobweb ignores alpha
          QTest::addRow("%s %s alpha %.1Lf", mk.name, modell_name(m), al) << mk.a << mk.b << mk.c << mk.d << m << al;
        }
  }
  void gegen_pfad() {
    QFETCH(long double, ma);
    QFETCH(long double, mb);
    QFETCH(long double, mc);
    QFETCH(long double, md);
    QFETCH(Anpassungsmodell, modell);
    QFETCH(long double, alpha_wert);
    a = ma;
    b = mb;
    c = mc;
    d = md;
    alpha = alpha_wert;
    modell_setzen(modell);
    // The verdict is taken once, after market, alpha and flags are set and before any step; the
    // loop then holds it against every period.
    const Stabilitaet s = stabilitaet();
    const extended f = s.faktor;
    const extended p_gg = gg_preis_aus(a, b, c, d), x_gg = gg_menge_aus(a, b, c, d);
    // Walras in percent is linear only near the equilibrium: a few periods from close by, so that the
    // square term stays below the tolerance; the linear rules start far off and run 50 periods.
    const extended start = s.nur_nahe ? 1E-9L : 0.25L;
    const int bis = s.nur_nahe ? 2 : 50;
    preis = p_gg * (1 - start);
    // Except under Marshall, the quantity must lie on the supply line at the starting price.
    // Cobweb derives its next price from this quantity, so any other start would spoil the first
    // ratio. In the market "vorgabe" the price starts at 0.75 * 0.75 = 0.5625 with quantity
    // 0.28125.
    menge = modell == Anpassungsmodell::marshall ? x_gg * (1 - start) : angebot_x(preis);
    const extended toleranz = s.nur_nahe ? 1E-8L : 1E-9L;
    extended vorher = abstand(modell);
    int perioden = 0;
    for (; perioden < bis; ++perioden) {
      try {
        schritt(modell);
      } catch (const Gleitkommafehler&) {
        // An arithmetic fault ends the path early but is accepted only for a factor beyond 1 in
        // size; the periods compared so far still have to reach the minimum below.
        QVERIFY2(std::fabs(f) > 1, "only a diverging path may overflow");
        break;
      }
      const extended jetzt = abstand(modell);
      // Near the equilibrium the rounding of the state swamps the gap: the ratio is read while the gap is
      // still many digits above it.
      const extended massstab = std::max(std::fabs(p_gg), std::fabs(x_gg));
      // A factor of 0 leaves no gap to form further ratios from, so this case checks a single
      // period and returns before the minimum count. "verschoben" under Marshall with alpha 0.5
      // gets here: 1 + 0.5 * (-1.5 - 0.5) = 0.
      if (s.urteil == Urteil::in_einem_schritt) {
        QVERIFY(std::fabs(jetzt) <= 1E-18L * massstab);
        return;
      }
      if (std::fabs(jetzt) < (s.nur_nahe ? 1E-11L : 1E-9L) * massstab) break;
      const extended verhaeltnis = jetzt / vorher;
      // The tolerance is absolute for factors up to 1 in size and relative above: "steiles
      // angebot" under Marshall with alpha 1.5 has factor -8 and may miss by 8E-9. The negated <=
      // also fails on a NaN, which a plain > would let through.
      if (!(std::fabs(verhaeltnis - f) <= toleranz * std::max<extended>(1, std::fabs(f)))) {
        const QByteArray text = QStringLiteral("period %1: ratio %2, factor %3")
                                    .arg(perioden + 1)
                                    .arg(double(verhaeltnis), 0, 'g', 17)
                                    .arg(double(f), 0, 'g', 17)
                                    .toUtf8();
        QFAIL(text.constData());
      }
      // The ratio alone could match a wrongly named verdict, so size and side of the gap are
      // checked separately: a positive product means the same side, a negative one a crossing.
      switch (s.urteil) {
        case Urteil::konvergiert_monoton: QVERIFY(std::fabs(jetzt) < std::fabs(vorher) && jetzt * vorher > 0); break;
        case Urteil::konvergiert_oszillierend:
          QVERIFY(std::fabs(jetzt) < std::fabs(vorher) && jetzt * vorher < 0);
          break;
        // With factor -1 the two gaps cancel except for rounding, hence a small bound instead of
        // exact equality.
        case Urteil::dauerschwingung: QVERIFY(std::fabs(jetzt + vorher) <= 1E-15L); break;
        case Urteil::divergiert_monoton: QVERIFY(std::fabs(jetzt) > std::fabs(vorher) && jetzt * vorher > 0); break;
        case Urteil::divergiert_oszillierend:
          QVERIFY(std::fabs(jetzt) > std::fabs(vorher) && jetzt * vorher < 0);
          break;
        case Urteil::stillstand: KALVO_GLEICH(jetzt, vorher); break;
        default: QFAIL("a market of this table always has a factor");
      }
      vorher = jetzt;
    }
    // Without a minimum, a path that stopped at once would pass with nothing compared. perioden
    // counts only periods that went through all checks, as each break skips the increment.
    QVERIFY(perioden >= (s.nur_nahe ? 2 : 3));
  }

  void texte_data() {
    QTest::addColumn<long double>("mb");
    QTest::addColumn<long double>("md");
    QTest::addColumn<Anpassungsmodell>("modell");
    QTest::addColumn<long double>("alpha_wert");
    QTest::addColumn<QString>("text");
    // Cobweb's factor is d / b, here -2 / 2 = -1. The next two rows change only b and give -2 / 1
    // = -2 and -2 / 4 = -0.5.
    QTest::newRow("cobweb vorgabe") << 2.0L << -2.0L << Anpassungsmodell::cobweb << 0.5L
                                    << "Faktor -1.0000: Dauerschwingung";
    QTest::newRow("cobweb divergiert") << 1.0L << -2.0L << Anpassungsmodell::cobweb << 0.5L
                                       << "Faktor -2.000: divergiert oszillierend";
    QTest::newRow("cobweb konvergiert") << 4.0L << -2.0L << Anpassungsmodell::cobweb << 0.5L
                                        << "Faktor -0.5000: konvergiert oszillierend";
    QTest::newRow("cobweb waagerechte nachfrage")
        << 2.0L << 0.0L << Anpassungsmodell::cobweb << 0.5L << "Faktor 0.000000: im nächsten Schritt im Gleichgewicht";
    // d / b has no value for b = 0, so the verdict names the reason instead of a factor.
    QTest::newRow("cobweb waagerechtes angebot") << 0.0L << -2.0L << Anpassungsmodell::cobweb << 0.5L
                                                 << "b = 0: waagerechtes Angebot, unbegrenzte Menge, kein Faktor";
    QTest::newRow("marshall vorgabe") << 2.0L << -2.0L << Anpassungsmodell::marshall << 0.5L
                                      << "Faktor -1.0000: Dauerschwingung";
    QTest::newRow("marshall alpha 0") << 2.0L << -2.0L << Anpassungsmodell::marshall << 0.0L
                                      << "Faktor 1.0000: keine Anpassung, der Abstand bleibt";
    // Marshall's factor 1 + alpha * (d - b) divides by neither slope, so the flat supply that
    // stops Cobweb still gives 1 + 0.25 * (-2 - 0) = 0.5.
    QTest::newRow("marshall waagerechtes angebot")
        << 0.0L << -2.0L << Anpassungsmodell::marshall << 0.25L << "Faktor 0.5000: konvergiert monoton";
    // A negative alpha pushes away from the equilibrium: 1 - 0.5 * (-2 - 2) = 3.
    QTest::newRow("marshall negatives alpha")
        << 2.0L << -2.0L << Anpassungsmodell::marshall << -0.5L << "Faktor 3.000: divergiert monoton";
    // Walras uses the inverse slopes: 1 + 0.5 * (1 / -2 - 1 / 2) = 0.5. That is why d = 0 has no
    // factor in the next row.
    QTest::newRow("walras vorgabe") << 2.0L << -2.0L << Anpassungsmodell::walras << 0.5L
                                    << "Faktor 0.5000: konvergiert monoton";
    QTest::newRow("walras waagerechte nachfrage") << 2.0L << 0.0L << Anpassungsmodell::walras << 0.5L
                                                  << "d = 0: waagerechte Nachfrage, unbegrenzte Menge, kein Faktor";
    // The percent rule also scales by the equilibrium price 0.75: 1 + 0.5 * 0.75 * (-1) = 0.625.
    // The text adds that this holds only nearby.
    QTest::newRow("walras prozent") << 2.0L << -2.0L << Anpassungsmodell::walras_proz << 0.5L
                                    << "Faktor 0.6250: konvergiert monoton, nur in der Nähe des Gleichgewichts";
    // Marshall's formula would give a plain factor of 1 here, so the missing equilibrium has to be
    // noticed before the factor is used.
    QTest::newRow("beide steigungen 0") << 0.0L << 0.0L << Anpassungsmodell::marshall << 0.5L
                                        << "b = d: die Geraden sind parallel, kein Gleichgewicht";
  }
  void texte() {
    QFETCH(long double, mb);
    QFETCH(long double, md);
    QFETCH(Anpassungsmodell, modell);
    QFETCH(long double, alpha_wert);
    QFETCH(QString, text);
    // Only the slopes are set; a and c keep the defaults from init(), and the percent row depends
    // on them through the equilibrium price.
    b = mb;
    d = md;
    alpha = alpha_wert;
    modell_setzen(modell);
    QCOMPARE(QString::fromStdString(urteil_text(stabilitaet())), text);
  }

  // A factor beyond the extended range is said in words; working out the verdict never faults.
  void ueberlauf_ohne_fehler() {
    alpha = 1E4000L;
    modell_setzen(Anpassungsmodell::marshall);
    // alpha * (d - b) is about -1E5000, past the largest extended value of about 1.19E4932. The
    // sign survives the overflow, so the verdict can still say that the path oscillates.
    d = -1E1000L;
    Stabilitaet s = stabilitaet();
    QCOMPARE(int(s.urteil), int(Urteil::divergiert_oszillierend));
    QCOMPARE(QString::fromStdString(urteil_text(s)), QStringLiteral("Faktor unter -1E4932: divergiert oszillierend"));
    // Walras with alpha 0 and a demand slope whose inverse overflows: 0 times infinity has no value.
    modell_setzen(Anpassungsmodell::walras);
    alpha = 0;
    // The slope must be tiny but not 0, since d = 0 has a verdict of its own. Its inverse, about
    // -1E4940, is out of range.
    d = -1E-4940L;
    s = stabilitaet();
    QCOMPARE(int(s.urteil), int(Urteil::unbestimmt));
    QCOMPARE(QString::fromStdString(urteil_text(s)),
             QStringLiteral("kein Faktor: er liegt außerhalb des Zahlbereichs"));
  }
};

KALVO_TEST(StabilitaetTest)
#include "stabilitaet_test.moc"
