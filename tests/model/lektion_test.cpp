// Lessons as entries of a file: every field comes back exactly, and every bad entry is refused with its
// key and reason while the lesson read into stays as it was.
#include <QtTest>
#include <cfloat>

#include "model/lektion.h"
#include "testlauf.h"
#include "vergleich.h"

using namespace kalvo;

// Lets a Lektion be a column type for addColumn and QFETCH. The macro has to stand at global
// scope, outside the namespaces.
Q_DECLARE_METATYPE(kalvo::Lektion)

namespace {

// A lesson whose values are hard to write as text and read back. The round trip uses it as a row,
// and the tests for bad entries start from its entries and change one of them.
Lektion ausgefallen() {
  Lektion l;
  // Quotation marks, an umlaut and a line break must all survive inside a single entry.
  l.titel = "Steuer auf Anbieter: „steigende“ Nachfrage\nzweite Zeile";
  // One third has no finite decimal form, so the entry needs enough digits, 21 for a 64-bit
  // mantissa, to give the same bits again.
  l.a = 1.0L / 3;
  l.b = 1E99L;
  // The smallest positive long double: a reader that flushes tiny numbers to 0 or refuses them as
  // underflow would fail here.
  l.c = LDBL_TRUE_MIN;
  // Minus zero is still within the range -1E99 <= d <= 0, and its sign has to survive.
  l.d = -0.0L;
  l.preisachse = {-1, 1.0L / 7};
  l.mengenachse = {11, 0};
  l.gitter = true;
  l.modell = 3;
  l.alpha = -2.0L / 3;
  l.startpreis = 1E99L;
  l.steuersatz = -1E99L;
  l.angebotssteuer = true;
  l.elast_angebot = true;
  l.elast_menge = 1E-4940L;
  l.fixpreisart = Fixpreisart::eingegeben;
  l.fixpreis = 0.1L;
  l.seite = 4;
  return l;
}

}  // namespace

class LektionTest : public QObject {
  Q_OBJECT
 private slots:
  // Each row stores its own copy of the lesson, so l can be altered further for the next row
  // without touching the earlier one.
  void hin_und_zurueck_data() {
    QTest::addColumn<Lektion>("lektion");
    QTest::newRow("eingebauter markt") << Lektion{};
    QTest::newRow("jedes feld ausgefallen") << ausgefallen();
    Lektion l;
    l.preisachse = {-1, 0};  // a typed 0 is a value, not the item "auto"
    l.mengenachse = {-1, -5};
    l.startpreis = 0;
    l.steuersatz = 0.15L;
    l.modell = 1;
    l.fixpreisart = Fixpreisart::hoechstpreis;
    l.seite = 3;
    QTest::newRow("getippte null und zweite auswahlen") << l;
    l.modell = 2;
    l.fixpreisart = Fixpreisart::eingegeben;
    l.fixpreis = 1E99L;
    l.preisachse = {6, 0};
    QTest::newRow("grenzen der bereiche") << l;
  }
  void hin_und_zurueck() {
    QFETCH(Lektion, lektion);
    Lektion gelesen;
    // Moves the target away from the built-in market. Otherwise the row with a default Lektion
    // would pass even if nothing were written into gelesen.
    gelesen.a = 42;
    // An empty result means that the entries were accepted; otherwise it holds the key and the
    // reason.
    const auto fehler = lektion_pruefen(lektion_eintraege(lektion), gelesen);
    // The fault is dereferenced only when there is one; the message then shows which entry was
    // refused.
    QVERIFY2(!fehler, fehler ? (fehler->schluessel + ": " + fehler->grund).c_str() : "");
    QVERIFY(gelesen == lektion);
    // Exact to the last bit, the sign of zero included.
    KALVO_GLEICH(gelesen.a, lektion.a);
    // Numerically 0 and -0 are equal, so a comparison of values cannot see a lost sign; the row
    // from ausgefallen supplies the -0.
    QCOMPARE(std::signbit(gelesen.d), std::signbit(lektion.d));
  }

  // Each row spoils exactly one entry of an otherwise valid lesson. gemeldet is the key the fault
  // must name, and grund a part of the reason, not necessarily all of it.
  void falsche_eintraege_data() {
    QTest::addColumn<QString>("schluessel");
    QTest::addColumn<QString>("wert");  // "<fehlt>" removes the key
    QTest::addColumn<QString>("gemeldet");
    QTest::addColumn<QString>("grund");
    const QString fehlt = QStringLiteral("<fehlt>");
    QTest::newRow("a fehlt") << "a" << fehlt << "a"
                             << "der Eintrag fehlt";
    QTest::newRow("titel fehlt") << "Titel" << fehlt << "Titel"
                                 << "der Eintrag fehlt";
    QTest::newRow("b keine zahl") << "b"
                                  << "abc"
                                  << "b"
                                  << "„abc“ ist keine Zahl";
    // Common number parsers accept "nan" and "inf" as text for a number; here both must be refused
    // like any other word.
    QTest::newRow("b nan") << "b"
                           << "nan"
                           << "b"
                           << "„nan“ ist keine Zahl";
    QTest::newRow("c unendlich") << "c"
                                 << "inf"
                                 << "c"
                                 << "„inf“ ist keine Zahl";
    // The files use a decimal point whatever the language of the texts. Reading only as far as the
    // comma would silently turn 1,5 into 1.
    QTest::newRow("b dezimalkomma") << "b"
                                    << "1,5"
                                    << "b"
                                    << "„1,5“ ist keine Zahl";
    // 2e99 is a proper number, so this is refused by the range and the reason names the limits
    // instead of the text.
    QTest::newRow("a zu gross") << "a"
                                << "2e99"
                                << "a"
                                << "Wertebereich: 0 <= a <= 1E99";
    QTest::newRow("c negativ") << "c"
                               << "-1"
                               << "c"
                               << "Wertebreich: 0 <= c <= 1E99";
    QTest::newRow("d positiv") << "d"
                               << "0.5"
                               << "d"
                               << "Wertebreich: -1E99 <= d <= 0";
    QTest::newRow("d leer") << "d"
                            << ""
                            << "d"
                            << "„“ ist keine Zahl";
    QTest::newRow("startpreis negativ") << "Startpreis"
                                        << "-1"
                                        << "Startpreis"
                                        << "Wertebreich: 0 <= p <= 1E99";
    QTest::newRow("steuersatz zu gross") << "Steuersatz"
                                         << "1e100"
                                         << "Steuersatz"
                                         << "Wertebereich: -1E99 <= t <= 1E99";
    QTest::newRow("fixpreis negativ") << "Fixpreis"
                                      << "-0.5"
                                      << "Fixpreis"
                                      << "Wertebereich: 0 <= p <= 1E99";
    // A word that is not a known kind of fixed price is treated as a typed price, which is why the
    // reason speaks of a number.
    QTest::newRow("fixpreis unbekannt") << "Fixpreis"
                                        << "Hoechstpreis"
                                        << "Fixpreis"
                                        << "„Hoechstpreis“ ist keine Zahl";
    // The whole text must be a number: the trailing space alone makes it invalid. Likewise "1e" in
    // the next row must not be read as 1 with the rest ignored.
    QTest::newRow("alpha keine zahl") << "alpha"
                                      << "0.5 "
                                      << "alpha"
                                      << "„0.5 “ ist keine Zahl";
    QTest::newRow("menge keine zahl") << "Elastizitaet_Menge"
                                      << "1e"
                                      << "Elastizitaet_Menge"
                                      << "„1e“ ist keine Zahl";
    QTest::newRow("skala") << "Preisachse"
                           << "gross"
                           << "Preisachse"
                           << "„gross“ ist weder eine Zahl";
    QTest::newRow("modell unbekannt") << "Modell"
                                      << "Spinnweb"
                                      << "Modell"
                                      << "das Modell „Spinnweb“ ist unbekannt (erlaubt: Cobweb, Marshall, Walras, "
                                         "Walras-Prozent)";
    QTest::newRow("gitternetz") << "Gitternetz"
                                << "ja"
                                << "Gitternetz"
                                << "der Wert „ja“ ist unbekannt";
    QTest::newRow("steuer") << "Steuer_auf"
                            << "Anbieter"
                            << "Steuer_auf"
                            << "der Wert „Anbieter“ ist unbekannt";
    QTest::newRow("seite") << "Seite"
                           << "Hilfe"
                           << "Seite"
                           << "die Seite „Hilfe“ ist unbekannt";
    // A version above the supported one gets a reason of its own, unlike 0 or 1.0, which are no
    // version numbers at all.
    QTest::newRow("neuere version") << "Version"
                                    << "2"
                                    << "Version"
                                    << "Formatversion 2";
    QTest::newRow("version null") << "Version"
                                  << "0"
                                  << "Version"
                                  << "„0“ ist keine Formatversion";
    QTest::newRow("version text") << "Version"
                                  << "1.0"
                                  << "Version"
                                  << "„1.0“ ist keine Formatversion";
    // Long values are cut after 40 characters, not bytes: 39 times x plus ä is kept, öü becomes
    // the ellipsis. As ä takes bytes 40 and 41 in UTF-8, a cut after 40 bytes would split it.
    QTest::newRow("langer wert gekuerzt") << "b" << QString(39, QLatin1Char('x')) + "äöü"
                                          << "b"
                                          << "„" + QString(39, QLatin1Char('x')) + "ä…“ ist keine Zahl";
    // 99999999999 does not fit a 32-bit int; it must be refused as no version and not wrap round
    // to some other number.
    QTest::newRow("version riesig") << "Version"
                                    << "99999999999"
                                    << "Version"
                                    << "ist keine Formatversion";
  }
  void falsche_eintraege() {
    QFETCH(QString, schluessel);
    QFETCH(QString, wert);
    QFETCH(QString, gemeldet);
    QFETCH(QString, grund);
    // Starting from valid entries makes sure that the changed key is the only possible cause of
    // the fault.
    Lektionseintraege e = lektion_eintraege(ausgefallen());
    if (wert == QStringLiteral("<fehlt>"))
      e.erase(schluessel.toStdString());
    else
      e[schluessel.toStdString()] = wert.toStdString();
    Lektion gelesen;
    // Marks the target, so that a partial or complete overwrite before the refusal shows up in the
    // last comparison.
    gelesen.titel = "vorher";
    const auto fehler = lektion_pruefen(e, gelesen);
    QVERIFY(fehler.has_value());
    QCOMPARE(QString::fromStdString(fehler->schluessel), gemeldet);
    QVERIFY2(QString::fromStdString(fehler->grund).contains(grund), fehler->grund.c_str());
    // The expected lesson is a default one with the marked title, built in place. Comparing the
    // whole object also catches fields that were read before the bad entry was found.
    QVERIFY(gelesen == [] {
      Lektion l;
      l.titel = "vorher";
      return l;
    }());
  }

  // A newer file is reported as such, not by the first key this program misses in it.
  void neuere_version_vor_fehlenden_eintraegen() {
    Lektion gelesen;
    // Titel, a and the other required entries are all missing here, so the key Version comes back
    // only if the version is examined before the search for missing entries.
    const auto fehler = lektion_pruefen({{"Version", "7"}, {"Farbe", "blau"}}, gelesen);
    QVERIFY(fehler.has_value());
    QCOMPARE(fehler->schluessel, std::string("Version"));
  }

  void unbekannte_eintraege_stoeren_nicht() {
    Lektionseintraege e = lektion_eintraege(ausgefallen());
    // A key the program does not know is skipped: the entries are still accepted and give the same
    // lesson.
    e["Kommentar"] = "für die 11b";
    Lektion gelesen;
    QVERIFY(!lektion_pruefen(e, gelesen));
    QVERIFY(gelesen == ausgefallen());
  }

  // gleiche_werte ignores title and page but compares the numbers without tolerance.
  void titel_und_seite_sind_keine_werte() {
    Lektion x = ausgefallen(), y = ausgefallen();
    y.titel = "anders";
    y.seite = 0;
    QVERIFY(gleiche_werte(x, y));
    // Between 0.5 and 1 neighbouring values lie half of LDBL_EPSILON apart, so the sum for alpha =
    // -2/3 surely differs from alpha, by two steps.
    y.alpha = x.alpha + LDBL_EPSILON;
    QVERIFY(!gleiche_werte(x, y));
  }
};

KALVO_TEST(LektionTest)
#include "lektion_test.moc"
