// The path of periods: its rows against the rules, its text for the clipboard and the CSV file, the
// settling count and the chart's merged columns.
#include <QtTest>
#include <algorithm>
#include <random>

#include "model/anpassung.h"
#include "model/defs.h"
#include "model/oekonom.h"
#include "testlauf.h"
#include "vergleich.h"

using namespace kalvo;

namespace {

// The reset and the steps as the Dynamik page records them.
void zuruecksetzen(Verlauf& v, extended start) {
  preis = start;
  menge = handelsmenge(start);
  periode = 0;
  v.neu(0, preis, menge, gewaehltes_modell(), warnungen_jetzt());
}

void schritte(Verlauf& v, int n) {
  for (int i = 0; i < n; ++i) {
    if (modell_walras)
      schritt_walras(preis, menge);
    else
      schritt_cobweb(preis, menge);
    ++periode;
    v.anhaengen(periode, preis, menge, gewaehltes_modell(), warnungen_jetzt());
  }
}

}  // namespace

class VerlaufTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { defs_initialisieren(); }

  // The built-in market under Cobweb: the demand and supply prices at each row's quantity.
  void cobweb_als_text() {
    Verlauf v;
    zuruecksetzen(v, 0.375L);
    schritte(v, 2);
    QCOMPARE(v.anzahl(), std::size_t(3));
    QCOMPARE(QString::fromStdString(v.text({0, 1}, '\t', "\n")),
             QStringLiteral("t\tPreis\tMenge\tNachfragepreis\tAngebotspreis\tp - p*\tx - x*\tModell\talpha\tWarnung\n"
                            "0\t0.3750\t0.1875\t1.125\t0.3750\t-0.3750\t-0.1875\tCobweb\t\t\n"
                            "1\t1.125\t0.5625\t0.3750\t1.125\t0.3750\t0.1875\tCobweb\t\t\n"));
  }

  // Walras from above both intercepts: quantities at each row's price, alpha, and the warning of the start.
  void walras_als_csv() {
    Verlauf v;
    modell_cobweb = false;
    modell_walras = true;
    zuruecksetzen(v, 2);
    schritte(v, 1);
    QCOMPARE(QString::fromStdString(v.csv()),
             QStringLiteral("t,Preis,Menge,Nachfragemenge,Angebotsmenge,p - p*,x - x*,Modell,alpha,Warnung\r\n"
                            "0,2.000,-0.2500,-0.2500,1.0000,1.250,-0.6250,Walras,0.5000,Negative Menge!\r\n"
                            "1,1.375,0.06250,0.06250,0.6875,0.6250,-0.3125,Walras,0.5000,\r\n"));
  }

  // Every row keeps the market and alpha it ran under, also when they change during the path.
  void zeilen_behalten_ihren_markt() {
    Verlauf v;
    modell_cobweb = false;
    modell_walras = true;
    zuruecksetzen(v, 0.375L);
    schritte(v, 1);
    const std::string zeile_1 = v.text({1}, '\t', "\n");
    c = 3;
    alpha = 0.25L;
    schritte(v, 1);
    QCOMPARE(v.text({1}, '\t', "\n"), zeile_1);
    KALVO_GLEICH(v.wert(2, Spalte::alpha), 0.25L);
    KALVO_GLEICH(v.wert(2, Spalte::nachfrage), (preis - 3) / -2);
    KALVO_GLEICH(v.wert(2, Spalte::abstand_preis), preis - gg_preis_aus(a, b, c, d));
    KALVO_GLEICH(v.wert(2, Spalte::abstand_menge), menge - gg_menge_aus(a, b, c, d));
  }

  // Without an equilibrium (b = d) a row has no gap to it: the cells stay empty rather than show "NAN".
  void ohne_gleichgewicht() {
    Verlauf v;
    b = 0;
    d = 0;
    zuruecksetzen(v, 1);
    QCOMPARE(QString::fromStdString(v.zelle(0, Spalte::abstand_preis)), QString());
    QCOMPARE(QString::fromStdString(v.zelle(0, Spalte::abstand_menge)), QString());
    QCOMPARE(QString::fromStdString(v.zelle(0, Spalte::preis)), QStringLiteral("1.0000"));
  }

  void beide_warnungen() {
    menge_negativ = preis_negativ = true;
    QCOMPARE(QString::fromStdString(warnungstext(warnungen_jetzt())),
             QStringLiteral("Negative Menge! Negativer Preis!"));
  }

  // The built-in market under Walras halves the price gap: rows 19, 20, 21 are the first within 1E-6.
  void eingeschwungen() {
    Verlauf v;
    modell_cobweb = false;
    modell_walras = true;
    zuruecksetzen(v, 0.375L);
    schritte(v, 18);
    QCOMPARE(v.ruhig_seit(), 0);
    schritte(v, 2);
    QCOMPARE(v.ruhig_seit(), 2);
    schritte(v, 1);
    QCOMPARE(v.ruhig_seit(), 3);
    const std::uint64_t generation = v.generation();
    zuruecksetzen(v, 0.375L);
    QCOMPARE(v.ruhig_seit(), 0);
    QCOMPARE(v.anzahl(), std::size_t(1));
    QVERIFY(v.generation() != generation);
  }

  void verdichtung_data() {
    QTest::addColumn<int>("perioden");
    QTest::newRow("passt") << 10;
    QTest::newRow("genau voll") << 500;
    QTest::newRow("einmal verdichtet") << 501;
    QTest::newRow("ungerade") << 12345;
    QTest::newRow("100 000") << 100000;
  }
  // Every column covers the next periods without a gap and holds their range and end values.
  void verdichtung() {
    QFETCH(int, perioden);
    std::mt19937 zufall(7);
    std::uniform_real_distribution<double> wert(-5, 5);
    std::vector<extended> p(static_cast<std::size_t>(perioden)), x(static_cast<std::size_t>(perioden));
    Verdichtung vd(500);
    for (int t = 0; t < perioden; ++t) {
      p[std::size_t(t)] = wert(zufall);
      x[std::size_t(t)] = wert(zufall);
      vd.hinzufuegen(t, p[std::size_t(t)], x[std::size_t(t)]);
    }
    const auto& s = vd.saeulen();
    QVERIFY(s.size() <= 500);
    QVERIFY(perioden <= 500 ? s.size() == std::size_t(perioden) : s.size() > 250);
    int naechste = 0;
    for (const Verdichtung::Saeule& z : s) {
      QCOMPARE(z.t_erst, naechste);
      QVERIFY(z.t_letzt - z.t_erst + 1 <= int(vd.breite()));
      const auto von = p.begin() + z.t_erst, bis = p.begin() + z.t_letzt + 1;
      KALVO_GLEICH(z.p_min, *std::min_element(von, bis));
      KALVO_GLEICH(z.p_max, *std::max_element(von, bis));
      KALVO_GLEICH(z.x_min, *std::min_element(x.begin() + z.t_erst, x.begin() + z.t_letzt + 1));
      KALVO_GLEICH(z.x_max, *std::max_element(x.begin() + z.t_erst, x.begin() + z.t_letzt + 1));
      KALVO_GLEICH(z.p_erst, p[std::size_t(z.t_erst)]);
      KALVO_GLEICH(z.x_letzt, x[std::size_t(z.t_letzt)]);
      naechste = z.t_letzt + 1;
    }
    QCOMPARE(naechste, perioden);
  }
};

KALVO_TEST(VerlaufTest)
#include "verlauf_test.moc"
