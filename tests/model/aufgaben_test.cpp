// Exercises: every generated task is solvable with the promised properties, its solution is the model's,
// the checker's tolerance, and the number alone fixes the task.
#include <QRegularExpression>
#include <QtTest>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <string>

#include "model/aufgaben.h"
#include "model/defs.h"
#include "model/oekonom.h"
#include "model/zustand.h"
#include "vergleich.h"
#include "testlauf.h"

using namespace kalvo;

// Lets the two enums travel through the data columns and QFETCH.
Q_DECLARE_METATYPE(kalvo::Thema)
Q_DECLARE_METATYPE(kalvo::Stufe)

namespace {

bool halbe(extended v) { return std::fmod(v * 2, 1) == 0; }

std::string genau(extended v) {
  char text[64];
  // 21 significant digits are enough to bring an 80-bit long double back unchanged from its text.
  std::snprintf(text, sizeof text, "%.21Lg", v);
  return text;
}

// What the model's own functions give for the task's market, by the names the solution uses.
std::map<std::string, extended> modellwerte(const Aufgabe& auf) {
  // Stands before the first assignment, because all that follows works through the program's own
  // globals.
  const Zustandssicherung sicherung;
  a = auf.a;
  b = auf.b;
  c = auf.c;
  d = auf.d;
  // May hold more entries than a solution uses; the test looks up only the names that occur there.
  std::map<std::string, extended> w;
  // Both go into the globals before the surplus functions run, which take no market as arguments
  // and leave their areas in konsumentenrente and produzentenrente. The three corner points are
  // not needed here.
  gg_menge = gg_menge_aus(a, b, c, d);
  gg_preis = gg_preis_aus(a, b, c, d);
  w["Gleichgewichtsmenge x*"] = gg_menge;
  w["Gleichgewichtspreis p*"] = gg_preis;
  Punkt p1, p2, p3;
  konsumentenrente_flaeche(p1, p2, p3);
  produzentenrente_flaeche(p1, p2, p3);
  w["Konsumentenrente"] = konsumentenrente;
  w["Produzentenrente"] = produzentenrente;
  w["Gesamtrente"] = konsumentenrente + produzentenrente;
  if (auf.mit_steuer) {
    steuersatz = auf.steuersatz;
    angebotssteuer = auf.angebotssteuer;
    // A tax on the sellers lifts the supply line, one on the buyers lowers the demand line; the
    // quantity is the same either way. With a = 0, b = 2, c = 1.5, d = -2 and a tax of 0.5 it is
    // 0.25, the buyers pay 1.0 and the sellers keep 0.5.
    const extended sa = angebotssteuer ? a + steuersatz : a, nc = angebotssteuer ? c : c - steuersatz;
    // Price and quantity with tax must be stored before the functions below, which get no
    // arguments.
    steuer_preis = gg_preis_aus(sa, b, nc, d);
    steuer_menge = gg_menge_aus(sa, b, nc, d);
    w["Menge mit Steuer x_t"] = steuer_menge;
    // The computed price lies on the shifted line, so it is the buyers' price when the supply is
    // taxed and the sellers' price when the demand is.
    w["Preis der Käufer p_K"] = angebotssteuer ? steuer_preis : steuer_preis + steuersatz;
    w["Preis der Verkäufer p_V"] = angebotssteuer ? steuer_preis - steuersatz : steuer_preis;
    w["Steuereinnahme T"] = steuersatz * steuer_menge;
    w["Allokationsverlust"] = allokationsverlust_aus();
    w["Steuerinzidenz (Anteil der Käufer)"] = inzidenz_aus();
    w["Konsumentenrente mit Steuer"] = kr_nach_steuer_aus();
    w["Produzentenrente mit Steuer"] = pr_nach_steuer_aus();
  }
  if (auf.mit_fixpreis) {
    const extended f = auf.fixpreis, xf = handelsmenge(f);
    w["Angebotsmenge bei F"] = angebot_x(f);
    w["Nachfragemenge bei F"] = nachfrage_x(f);
    w["Handelsmenge x_F"] = xf;
    // Negative under a price ceiling below the equilibrium, where demand exceeds supply.
    w["Angebotsüberschuß"] = angebot_x(f) - nachfrage_x(f);
    // The triangle between x_F and x* under the demand and over the supply line, the rectangle between F
    // and p* over the traded quantity.
    w["Allokationsverlust"] = (gg_menge - xf) * (nachfrage_p(xf) - angebot_p(xf)) / 2;
    // The absolute value serves both cases, a fixed price above the equilibrium and one below it.
    w["Umverteilung"] = std::fabs(f - gg_preis) * xf;
  }
  if (auf.mit_elastizitaet) {
    const extended x = auf.elast_menge;
    const bool nf = auf.elast_nachfrage;
    w["Preis bei x0"] = nf ? nachfrage_p(x) : angebot_p(x);
    // The same formula for both lines, fed with the intercept and slope of the one asked for.
    w[nf ? "Elastizität der Nachfrage bei x0" : "Elastizität des Angebots bei x0"] = elastizitaet(nf ? c : a,
                                                                                                  nf ? d : b, x);
    w["Umsatz bei x0"] = w["Preis bei x0"] * x;
    w["Preis im Gleichgewicht"] = gg_preis;
    w["Elastizität der Nachfrage im Gleichgewicht"] = elastizitaet(c, d, gg_menge);
  }
  if (auf.mit_anpassung) {
    preis = auf.startpreis;
    // Marshall's states lie on the demand line, so its start quantity is the one demanded at the
    // start price; the other rules start from the quantity traded.
    menge = auf.modell == Anpassungsmodell::marshall ? nachfrage_x(preis) : handelsmenge(preis);
    // The second period starts from the state the first has left in the globals, so the order
    // counts.
    for (int n = 1; n <= 2; ++n) {
      // Each rule leaves the new state in preis and menge.
      switch (auf.modell) {
        case Anpassungsmodell::cobweb: schritt_cobweb(preis, menge); break;
        case Anpassungsmodell::marshall: schritt_marshall(preis, menge); break;
        case Anpassungsmodell::walras: schritt_walras(preis, menge); break;
        case Anpassungsmodell::walras_proz: schritt_walras_proz(preis, menge); break;
      }
      w["Preis in Periode " + std::to_string(n)] = preis;
      w["Menge in Periode " + std::to_string(n)] = menge;
    }
  }
  return w;
}

}  // namespace

class AufgabenTest : public QObject {
  Q_OBJECT

  static void themen_und_stufen() {
    // Serves two data functions. It stands outside the private slots, since Qt Test would
    // otherwise run it as a test of its own.
    QTest::addColumn<Thema>("thema");
    QTest::addColumn<Stufe>("stufe");
    for (int t = 0; t < themen_anzahl; ++t)
      for (int s = 0; s < stufen_anzahl; ++s)
        QTest::newRow((thema_name(Thema(t)) + ", " + stufe_name(Stufe(s))).c_str()) << Thema(t) << Stufe(s);
  }

 private slots:
  void init() { defs_initialisieren(); }

  void alle_loesbar_data() { themen_und_stufen(); }
  void alle_loesbar() {
    QFETCH(Thema, thema);
    QFETCH(Stufe, stufe);
    std::size_t gefragt_vorher = 0;
    // The only word allowed is min with its bracket; the E is there for exponents.
    const QRegularExpression eingesetzt_muster(QStringLiteral("^(min\\(|[-0-9.E+·/(), ])+$"));
    for (std::uint32_t lauf = 1; lauf <= 10000; ++lauf) {
      // The number is built from topic, level and run, and the task made from it must carry the
      // same topic and level.
      const std::uint32_t nummer = aufgabennummer(thema, stufe, lauf);
      Aufgabe auf;
      try {
        auf = aufgabe_erzeugen(nummer);
      } catch (const std::exception& f) {
        QFAIL(qPrintable(QStringLiteral("Aufgabe %1: %2").arg(nummer).arg(QString::fromUtf8(f.what()))));
      }
      const QString wo = QStringLiteral("Aufgabe %1").arg(nummer);
      QVERIFY2(auf.thema == thema && auf.stufe == stufe, qPrintable(wo));
      // Whole and half numbers only, so that the market can be worked out by hand.
      QVERIFY2(halbe(auf.a) && halbe(auf.b) && halbe(auf.c) && halbe(auf.d), qPrintable(wo));
      QVERIFY2(auf.a >= 0 && auf.b > 0 && auf.d < 0, qPrintable(wo));
      // The equilibrium is worked out here on its own, apart from the task's solution: with a = 2,
      // b = 2, c = 15.5 and d = -2.5, x is 13.5 / 4.5 = 3 and p is 8.
      const extended x = (auf.c - auf.a) / (auf.b - auf.d), p = auf.a + auf.b * x;
      QVERIFY2(x > 0 && p > 0 && x <= auf.x_max && p <= auf.p_max && auf.c <= auf.p_max, qPrintable(wo));
      // The equilibrium may not crowd into the corner of the diagram: on an axis up to 10 it must
      // lie at 2.5 or beyond.
      QVERIFY2(x * 4 >= auf.x_max && p * 4 >= auf.p_max, qPrintable(wo));
      {
        // The block ends the guard's life right after the check, before the rest of the run. As d
        // is below 0, an x_max left from the last run has no influence on achsen_auto.
        const Zustandssicherung s;
        a = auf.a, b = auf.b, c = auf.c, d = auf.d;
        achsen_auto();
        QVERIFY2(x_max == auf.x_max && p_max == auf.p_max, qPrintable(wo));
      }
      // A tax of c - a or more would bring the quantity (c - a - t) / (b - d) down to 0 or below.
      if (auf.mit_steuer) QVERIFY2(auf.steuersatz > 0 && auf.steuersatz < auf.c - auf.a, qPrintable(wo));
      if (auf.mit_fixpreis)
        QVERIFY2(auf.mindestpreis ? auf.fixpreis > p && auf.fixpreis < auf.c : auf.fixpreis > auf.a && auf.fixpreis < p,
                 qPrintable(wo));
      if (auf.mit_elastizitaet)
        QVERIFY2(auf.elast_menge > 0 && auf.elast_menge <= auf.x_max &&
                     (!auf.elast_nachfrage || auf.c + auf.d * auf.elast_menge > 0),
                 qPrintable(wo));
      // Empty for tasks without an adjustment process, so nothing is checked then. Otherwise the
      // whole path has to fit into the diagram, corner points included.
      for (const Schritt& s : auf.perioden)
        for (const Punkt& q : {s.von, s.ueber, s.nach})
          QVERIFY2(q.x >= 0 && q.p >= 0 && q.x <= auf.x_max && q.p <= auf.p_max, qPrintable(wo));

      const std::map<std::string, extended> modell = modellwerte(auf);
      std::set<std::string> namen;
      std::size_t gefragt = 0;
      for (const Loesungsschritt& s : auf.loesung) {
        QVERIFY2(std::isfinite(double(s.wert)), qPrintable(wo + " " + QString::fromStdString(s.name)));
        // Names are the key to the model's values, so a second step of the same name would be
        // compared with the wrong one or hide a mistake.
        QVERIFY2(namen.insert(s.name).second, qPrintable(wo + " doppelt: " + QString::fromStdString(s.name)));
        const auto m = modell.find(s.name);
        QVERIFY2(m != modell.end(), qPrintable(wo + " unbekannt: " + QString::fromStdString(s.name)));
        // The same formulas in the same order: the same bits, not merely close.
        QVERIFY2(s.wert == m->second, qPrintable(wo + " " + QString::fromStdString(s.name)));
        // The formula with the numbers put in holds numbers, brackets and operators only.
        QVERIFY2(eingesetzt_muster.match(QString::fromStdString(s.eingesetzt)).hasMatch(),
                 qPrintable(wo + " " + QString::fromStdString(s.eingesetzt)));
        if (s.gefragt) {
          ++gefragt;
          // The hint may help but must not contain the answer as it would be displayed.
          QVERIFY2(!s.hinweis.empty() && s.hinweis.find(anzeige(s.wert, s.stellen)) == std::string::npos,
                   qPrintable(wo + " Hinweis " + QString::fromStdString(s.name)));
        }
      }
      QVERIFY2(gefragt > 0, qPrintable(wo));
      // The level decides how many quantities are asked, the same for every task of topic and level.
      if (lauf > 1) QVERIFY2(gefragt == gefragt_vorher, qPrintable(wo));
      // Each run is compared with the one before, which makes the count equal over all runs; the
      // first has nothing to compare with.
      gefragt_vorher = gefragt;
    }
  }

  void mehr_fragen_je_stufe_data() {
    QTest::addColumn<Thema>("thema");
    for (int t = 0; t < themen_anzahl; ++t) QTest::newRow(thema_name(Thema(t)).c_str()) << Thema(t);
  }
  void mehr_fragen_je_stufe() {
    QFETCH(Thema, thema);
    std::size_t vorher = 0;
    for (int s = 0; s < stufen_anzahl; ++s) {
      // One run is enough, because alle_loesbar requires the same number of questions in every run
      // it makes of a topic and level.
      const Aufgabe auf = aufgabe_erzeugen(aufgabennummer(thema, Stufe(s), 7));
      std::size_t n = 0;
      for (const Loesungsschritt& l : auf.loesung) n += l.gefragt;
      // vorher starts at 0, so the first level must ask for at least one quantity and each later
      // one for more than the level before.
      QVERIFY2(n > vorher, stufe_name(Stufe(s)).c_str());
      vorher = n;
    }
  }

  void pruefer_data() { themen_und_stufen(); }
  void pruefer() {
    QFETCH(Thema, thema);
    QFETCH(Stufe, stufe);
    for (std::uint32_t lauf = 1; lauf <= 10000; ++lauf) {
      const Aufgabe auf = aufgabe_erzeugen(aufgabennummer(thema, stufe, lauf));
      for (const Loesungsschritt& s : auf.loesung) {
        if (!s.gefragt) continue;
        const extended tol = toleranz(s);
        const std::string gerundet = anzeige(s.wert, s.stellen);
        std::string komma = gerundet;
        for (char& z : komma)
          if (z == '.') z = ',';
        const QString wo = QStringLiteral("%1 %2 = %3")
                               .arg(auf.nummer)
                               .arg(QString::fromStdString(s.name), QString::fromStdString(gerundet));
        QVERIFY2(antwort_pruefen(s, genau(s.wert)) == Bewertung::richtig, qPrintable(wo));
        // The displayed rounding must count as right, so the tolerance may not be smaller than the
        // rounding error.
        QVERIFY2(antwort_pruefen(s, gerundet) == Bewertung::richtig, qPrintable(wo));
        // A decimal comma and blanks around the number are accepted.
        QVERIFY2(antwort_pruefen(s, " " + komma + " ") == Bewertung::richtig, qPrintable(wo));
        // The limit is bracketed, not hit: with a value of 3 and a tolerance of 0.005, 3.0045 is
        // right and 3.0075 wrong. Exactly on the limit, rounding could tip the result.
        QVERIFY2(antwort_pruefen(s, genau(s.wert + tol * 0.9L)) == Bewertung::richtig, qPrintable(wo));
        QVERIFY2(antwort_pruefen(s, genau(s.wert + tol * 1.5L)) == Bewertung::falsch, qPrintable(wo));
        QVERIFY2(antwort_pruefen(s, genau(s.wert - tol * 1.5L)) == Bewertung::falsch, qPrintable(wo));
      }
    }
  }

  void pruefer_texte_data() {
    QTest::addColumn<QString>("antwort");
    QTest::addColumn<bool>("prozent");
    QTest::addColumn<int>("urteil");
    QTest::newRow("leer") << "" << false << int(Bewertung::leer);
    QTest::newRow("nur blanks") << "   " << false << int(Bewertung::leer);
    QTest::newRow("wort") << "zwei" << false << int(Bewertung::keine_zahl);
    // Comma and point in one number are refused, not guessed at, and so is a thousands point in
    // the next row.
    QTest::newRow("zwei trenner") << "1,5.0" << false << int(Bewertung::keine_zahl);
    QTest::newRow("tausenderpunkt") << "1.000,5" << false << int(Bewertung::keine_zahl);
    QTest::newRow("komma") << "2,5" << false << int(Bewertung::richtig);
    QTest::newRow("exponent") << "25e-1" << false << int(Bewertung::richtig);
    QTest::newRow("prozentzeichen") << "2.5 %" << true << int(Bewertung::richtig);
    // The same text as in the row above: the percent sign is accepted only where the quantity
    // itself is in percent.
    QTest::newRow("prozent ohne einheit") << "2.5 %" << false << int(Bewertung::keine_zahl);
    QTest::newRow("falsches vorzeichen") << "-2.5" << false << int(Bewertung::falsch);
  }
  void pruefer_texte() {
    QFETCH(QString, antwort);
    QFETCH(bool, prozent);
    QFETCH(int, urteil);
    // A step built by hand, without the generator; its unit stays at the default unless the row
    // asks for percent.
    Loesungsschritt s;
    s.wert = 2.5L;
    s.stellen = 3;
    if (prozent) s.einheit = "%";
    QCOMPARE(int(antwort_pruefen(s, antwort.toStdString())), urteil);
  }

  // A few numbers pinned to their markets: a change of the generator or of the mapping shows here.
  void nummer_fest_data() {
    QTest::addColumn<uint>("nummer");
    QTest::addColumn<long double>("sa");
    QTest::addColumn<long double>("sb");
    QTest::addColumn<long double>("nc");
    QTest::addColumn<long double>("nd");
    // The equilibrium of this market is a whole number: x = 3 and p = 8.
    QTest::newRow("4711") << 4711u << 2.0L << 2.0L << 15.5L << -2.5L;
    QTest::newRow("1") << 1u << 2.0L << 3.0L << 26.0L << -3.0L;
    QTest::newRow("99999999") << 99999999u << 5.0L << 2.5L << 18.5L << -2.0L;
  }
  void nummer_fest() {
    QFETCH(uint, nummer);
    QFETCH(long double, sa);
    QFETCH(long double, sb);
    QFETCH(long double, nc);
    QFETCH(long double, nd);
    const Aufgabe auf = aufgabe_erzeugen(nummer);
    KALVO_GLEICH(auf.a, sa);
    KALVO_GLEICH(auf.b, sb);
    KALVO_GLEICH(auf.c, nc);
    KALVO_GLEICH(auf.d, nd);
  }

  void gleiche_nummer_gleiche_aufgabe() {
    const Aufgabe eins = aufgabe_erzeugen(4711), zwei = aufgabe_erzeugen(4711);
    QVERIFY(eins.a == zwei.a && eins.b == zwei.b && eins.c == zwei.c && eins.d == zwei.d);
    QCOMPARE(eins.angaben, zwei.angaben);
    QCOMPARE(eins.loesung.size(), zwei.loesung.size());
    // The sizes are compared first, as the loop uses the index of one solution for both.
    for (std::size_t i = 0; i < eins.loesung.size(); ++i) {
      QCOMPARE(eins.loesung[i].name, zwei.loesung[i].name);
      QCOMPARE(eins.loesung[i].eingesetzt, zwei.loesung[i].eingesetzt);
      QVERIFY(eins.loesung[i].wert == zwei.loesung[i].wert);
    }
    // Topic and level can be read back from the number alone, without making the task.
    QCOMPARE(thema_von(4711), Thema::fixpreis);
    QCOMPARE(stufe_von(4711), Stufe::fortgeschritten);
  }

  // The program's market and results are untouched by making a task.
  void programmzustand_bleibt() {
    // Values apart from the built-in ones; 42 is not even the equilibrium quantity of this market,
    // (7 - 3) / 4.25, so a recomputed value left behind would show.
    a = 3, b = 0.25L, c = 7, d = -4, x_max = 5, p_max = 10, steuersatz = 1.5L, gg_menge = 42;
    menge_negativ = true;
    for (std::uint32_t n = 1; n <= 18; ++n) aufgabe_erzeugen(n);
    KALVO_GLEICH(a, 3);
    KALVO_GLEICH(b, 0.25L);
    KALVO_GLEICH(c, 7);
    KALVO_GLEICH(d, -4);
    KALVO_GLEICH(x_max, 5);
    KALVO_GLEICH(p_max, 10);
    KALVO_GLEICH(steuersatz, 1.5L);
    KALVO_GLEICH(gg_menge, 42);
    // One flag is set and the other clear, so a change in either direction is noticed.
    QVERIFY(menge_negativ);
    QVERIFY(!preis_negativ);
  }
};

KALVO_TEST(AufgabenTest)
#include "aufgaben_test.moc"
