// Defaults of the market state and what initialisation resets.
#include <QtTest>
#include <clocale>
#include <locale>

#include "model/defs.h"
#include "vergleich.h"
#include "testlauf.h"

using namespace kalvo;

namespace {
// Taken during static initialisation, before any test has touched the state: the values at load.
struct Beim_laden {
  // The members carry the names of the globals, so every such initialiser needs kalvo:: in front;
  // without it a name would find the member itself and read it before it has a value.
  int bild_hoehe = kalvo::bild_hoehe, bild_breite = kalvo::bild_breite, schrift_basis = kalvo::schrift_basis;
  int cursor_x = kalvo::cursor_x;
  extended x_max = kalvo::x_max, p_max = kalvo::p_max, a = kalvo::a, b = kalvo::b, c = kalvo::c, d = kalvo::d;
  extended alpha = kalvo::alpha, startpreis = kalvo::startpreis, gg_menge = kalvo::gg_menge;
  // No member is called modell_*, so these names reach the globals unqualified. The three other
  // models are folded into one flag, true as soon as one of them is on at load.
  bool cobweb = modell_cobweb, andere = modell_marshall || modell_walras || modell_walras_proz;
  bool meldung_leer = kalvo::meldung.empty();
};
// Const, so the copy outlives the writes that the tests make to the live globals.
const Beim_laden beim_laden;
}  // namespace

class DefsTest : public QObject {
  Q_OBJECT
 private slots:
  // Compares the copy and not the live globals, so the result does not depend on which slots have
  // run before.
  void beim_laden_gesetzt() {
    QCOMPARE(beim_laden.bild_hoehe, 620);
    QCOMPARE(beim_laden.bild_breite, 600);
    QCOMPARE(beim_laden.schrift_basis, 25);
    QCOMPARE(beim_laden.cursor_x, -999999);
    KALVO_GLEICH(beim_laden.x_max, 2.0L);
    KALVO_GLEICH(beim_laden.p_max, 2.0L);
    KALVO_GLEICH(beim_laden.a, 0.0L);
    KALVO_GLEICH(beim_laden.b, 2.0L);
    KALVO_GLEICH(beim_laden.c, 1.5L);
    KALVO_GLEICH(beim_laden.d, -2.0L);
    KALVO_GLEICH(beim_laden.alpha, 0.5L);
    KALVO_GLEICH(beim_laden.startpreis, 1.0L);
    KALVO_GLEICH(beim_laden.gg_menge, 0.0L);
    QVERIFY(beim_laden.cobweb && !beim_laden.andere && beim_laden.meldung_leer);
  }

  void standardwerte() {
    // Scribble over everything first: initialisation must put every variable back, not only the named ones.
    bild_hoehe = bild_breite = plot_breite = plot_hoehe = rand_links = rand_oben = rand_unten = rand_rechts = 1;
    // The filler values 1, 7 and 3 differ from every default checked for the variables that
    // receive them, so one that is not reset fails its comparison.
    schrift_basis = status_hoehe = p_stellen = x_stellen = periode = cursor_x = 7;
    x_max = p_max = a = b = c = d = gg_menge = gg_preis = steuer_preis = steuer_menge = 3;
    allokationsverlust = inzidenz = startpreis = preis = menge = angebotsmenge = nachfragemenge = alpha = 3;
    konsumentenrente = produzentenrente = steuersatz = kr_nach_steuer = pr_nach_steuer = 3;
    fixpreis = angebotsueberschuss = 3;
    // Each flag starts from the opposite of its default: these are expected false afterwards,
    // modell_cobweb true.
    angebotssteuer = modell_marshall = modell_walras = modell_walras_proz = true;
    menge_negativ = preis_negativ = gitter = elast_aktiv = true;
    modell_cobweb = false;
    meldung = "Negative Menge!";

    defs_initialisieren();

    QCOMPARE(bild_hoehe, 620);
    QCOMPARE(bild_breite, 600);
    QCOMPARE(plot_breite, 500);
    QCOMPARE(plot_hoehe, 500);
    QCOMPARE(rand_links, 80);
    QCOMPARE(rand_oben, 40);
    QCOMPARE(rand_unten, 60);
    QCOMPARE(rand_rechts, 20);
    QCOMPARE(status_hoehe, 20);
    QCOMPARE(schrift_basis, 25);
    KALVO_GLEICH(x_max, 2.0L);
    KALVO_GLEICH(p_max, 2.0L);
    KALVO_GLEICH(a, 0.0L);
    KALVO_GLEICH(b, 2.0L);
    KALVO_GLEICH(c, 1.5L);
    KALVO_GLEICH(d, -2.0L);
    KALVO_GLEICH(alpha, 0.5L);
    KALVO_GLEICH(startpreis, 1.0L);
    QCOMPARE(cursor_x, -999999);
    QVERIFY(modell_cobweb);
    QVERIFY(!modell_marshall && !modell_walras && !modell_walras_proz);
    QVERIFY(!menge_negativ && !preis_negativ && !gitter && !elast_aktiv && !angebotssteuer);
    QVERIFY(meldung.empty());
    QCOMPARE(p_stellen, 0);
    QCOMPARE(x_stellen, 0);
    QCOMPARE(periode, 0);
    // These quantities share the default 0, so one loop covers them; a new result variable belongs
    // both here and in the filler assignments above.
    for (extended w : {gg_menge, gg_preis, steuer_preis, steuer_menge, allokationsverlust, inzidenz, preis, menge,
                       angebotsmenge, nachfragemenge, konsumentenrente, produzentenrente, steuersatz, kr_nach_steuer,
                       pr_nach_steuer, fixpreis, angebotsueberschuss})
      KALVO_GLEICH(w, 0.0L);
  }

  void dezimalpunkt() {
    // A locale built from a facet pointer has no name, so making it global leaves the C library's
    // locale alone; that one is set separately on the next line. The locale object owns the facet
    // and deletes it.
    std::locale::global(std::locale(std::locale::classic(), new std::numpunct_byname<char>("C")));
    std::setlocale(LC_NUMERIC, "C.UTF-8");
    defs_initialisieren();
    QCOMPARE(std::localeconv()->decimal_point[0], '.');
    QCOMPARE(std::use_facet<std::numpunct<char>>(std::locale()).decimal_point(), '.');
    // C.UTF-8 also writes a point, so only the category's name tells a reset from an untouched
    // locale. Passing nullptr queries without changing, and QByteArray makes the comparison one of
    // text, not of pointers.
    QCOMPARE(QByteArray(std::setlocale(LC_NUMERIC, nullptr)), QByteArray("C"));
  }

  void finalisieren() {
    // A text must be present beforehand, otherwise the check for an empty one would prove nothing.
    meldung = "Negativer Preis!";
    defs_finalisieren();
    QVERIFY(meldung.empty());
  }
};

KALVO_TEST(DefsTest)
#include "defs_test.moc"
