// The Dynamik page's additions: the stability verdict, the rows it records, and the autoplay, driven by the
// test's own clock.
#include "eingabe/eingabe.h"
#include "model/anpassung.h"
#include "model/defs.h"
#include "platform/takt.h"
#include "tests/eingabe/umgebung.h"
#include "tests/testlauf.h"

#include <QComboBox>
#include <QSignalSpy>
#include <QTest>
#include <cmath>
#include <memory>

using namespace kalvo;

namespace {

// A clock that beats only when the test says so.
class Testtakt : public Takt {
 public:
  int intervall = -1;
  void starten(int millisekunden) override {
    intervall = millisekunden;
    laeuft_ = true;
  }
  void anhalten() override { laeuft_ = false; }
  bool laeuft() const override { return laeuft_; }
  // Up to n beats while the clock runs; returns how many it gave.
  int schlagen(int n) {
    int i = 0;
    for (; i < n && laeuft_; ++i) emit schlag();
    return i;
  }

 private:
  bool laeuft_ = false;
};

}  // namespace

class AbspielenTest : public QObject {
  Q_OBJECT
  std::unique_ptr<Umgebung> u;
  Testtakt* takt = nullptr;

  TKalvo* k() const { return u->kalvo(); }
  void modell_waehlen(int i) { u->klicken(k()->Modell()->knopf(i)); }
  QString urteil() const { return k()->LUrteil()->text(); }

 private slots:
  void init() {
    u = std::make_unique<Umgebung>();
    QVERIFY(u->bereit());
    auto t = std::make_unique<Testtakt>();
    takt = t.get();
    k()->takt_einsetzen(std::move(t));
  }
  void cleanup() { u.reset(); }

  void neue_bedienelemente() {
    QCOMPARE(k()->verlauf()->text(), QStringLiteral("Verlauf…"));
    QCOMPARE(k()->abspielen()->text(), QStringLiteral("Abspielen"));
    QCOMPARE(k()->intervall()->count(), 4);
    QCOMPARE(k()->intervall()->currentText(), QStringLiteral("0.5 s"));
    QCOMPARE(urteil(), QStringLiteral("Faktor -1.0000: Dauerschwingung"));
    // After the page's own order: Schritt, then the new controls.
    u->klicken(k()->schritt());
    for (QWidget* w : std::initializer_list<QWidget*>{k()->verlauf(), k()->intervall(), k()->abspielen()}) {
      u->taste(Qt::Key_Tab);
      QVERIFY2(Umgebung::hat_fokus(w), qPrintable(w->objectName()));
    }
  }

  // The verdict follows the model, alpha and the market as soon as they change.
  void urteil_folgt_der_eingabe() {
    modell_waehlen(2);
    QCOMPARE(urteil(), QStringLiteral("Faktor 0.5000: konvergiert monoton"));
    u->eingeben(k()->alpha_edit(), QStringLiteral("2"));
    QCOMPARE(urteil(), QStringLiteral("Faktor -1.0000: Dauerschwingung"));
    modell_waehlen(0);
    u->eingeben(k()->b_edit, QStringLiteral("1"));
    u->taste(Qt::Key_Tab);
    QCOMPARE(urteil(), QStringLiteral("Faktor -2.000: divergiert oszillierend"));
  }

  // A reset starts the rows anew; every step adds one with the state it reached.
  void zeilen_folgen_den_schritten() {
    u->klicken(k()->schritt());
    u->klicken(k()->schritt());
    QCOMPARE(anpassungsverlauf.anzahl(), std::size_t(3));
    QCOMPARE(anpassungsverlauf.periode(2).t, 2);
    QCOMPARE(double(anpassungsverlauf.periode(1).preis), 1.125);
    u->klicken(k()->neustart());
    QCOMPARE(anpassungsverlauf.anzahl(), std::size_t(1));
    QCOMPARE(double(anpassungsverlauf.periode(0).preis), double(preis));
  }

  void intervall_data() {
    QTest::addColumn<int>("eintrag");
    QTest::addColumn<int>("millisekunden");
    QTest::newRow("0.25 s") << 0 << 250;
    QTest::newRow("0.5 s") << 1 << 500;
    QTest::newRow("1 s") << 2 << 1000;
    QTest::newRow("2 s") << 3 << 2000;
  }
  void intervall() {
    QFETCH(int, eintrag);
    QFETCH(int, millisekunden);
    k()->intervall()->setCurrentIndex(eintrag);
    u->klicken(k()->abspielen());
    QVERIFY(takt->laeuft());
    QCOMPARE(takt->intervall, millisekunden);
    QCOMPARE(k()->abspielen()->text(), QStringLiteral("Anhalten"));
    QCOMPARE(takt->schlagen(3), 3);
    QCOMPARE(periode, 3);
    u->klicken(k()->abspielen());
    QVERIFY(!takt->laeuft());
    QCOMPARE(k()->abspielen()->text(), QStringLiteral("Abspielen"));
  }

  // Walras halves the gap of the built-in market: periods 19 to 21 are the first three within 1E-6.
  void haelt_im_gleichgewicht() {
    modell_waehlen(2);
    u->klicken(k()->neustart());
    QSignalSpy status(k(), &TKalvo::statusmeldung);
    u->klicken(k()->abspielen());
    QCOMPARE(takt->schlagen(100), 21);
    QVERIFY(!takt->laeuft());
    QCOMPARE(periode, 21);
    QCOMPARE(status.last().at(0).toString(), QStringLiteral("Abspielen beendet: Gleichgewicht erreicht (Periode 21)"));
    QCOMPARE(u->dialoge.anzahl(), 0);
  }

  // Cobweb with a flat supply doubles the gap: it stops once the path is ten times beyond the axis ends.
  void haelt_ausserhalb_des_bildes() {
    u->eingeben(k()->b_edit, QStringLiteral("1"));
    u->klicken(k()->Zeichnen);
    u->klicken(k()->neustart());
    u->dialoge.leeren();
    u->klicken(k()->abspielen());
    const int schlaege = takt->schlagen(1000);
    QVERIFY(!takt->laeuft());
    QVERIFY(schlaege < 30);
    QVERIFY(std::fabs(preis) > 10 * p_max || std::fabs(menge) > 10 * x_max);
    const Periode& vorletzte = anpassungsverlauf.periode(anpassungsverlauf.anzahl() - 2);
    QVERIFY(std::fabs(vorletzte.preis) <= 10 * p_max && std::fabs(vorletzte.menge) <= 10 * x_max);
    // The warnings of the way out came as one dialog at the end.
    QCOMPARE(u->dialoge.texte(ScriptDialoge::Art::warnung).size(), 1);
  }

  // A floating-point fault (here the first period's quantity far beyond any pixel) stops the autoplay, and its
  // message shows once, however often the clock would beat.
  void haelt_beim_rechenfehler() {
    modell_waehlen(1);
    u->eingeben(k()->alpha_edit(), QStringLiteral("1E4000"));
    u->dialoge.leeren();
    u->klicken(k()->abspielen());
    takt->schlagen(5);
    QVERIFY(!takt->laeuft());
    QCOMPARE(u->dialoge.texte(), QStringList{QStringLiteral("Fehler bei Fließkommaoperation.")});
    QCOMPARE(k()->abspielen()->text(), QStringLiteral("Abspielen"));
  }

  // Any input on the input window stops the autoplay first, then does what it does.
  void eingabe_haelt_an() {
    u->klicken(k()->abspielen());
    takt->schlagen(2);
    modell_waehlen(1);
    QVERIFY(!takt->laeuft());
    QVERIFY(modell_marshall);
    u->klicken(k()->abspielen());
    QVERIFY(takt->laeuft());
    const int vorher = periode;
    u->klicken(k()->schritt());
    QVERIFY(!takt->laeuft());
    QCOMPARE(periode, vorher + 1);
    u->klicken(k()->abspielen());
    QVERIFY(takt->laeuft());
    u->klicken(k()->alpha_edit());
    QVERIFY(!takt->laeuft());
  }

  // The built-in market from a start price of 2 gives a negative price every second period: no dialog per
  // period, the status line and the rows tell it, and one warning comes when the autoplay stops.
  void warnungen_gesammelt() {
    u->eingeben(k()->startpreis_edit(), QStringLiteral("2"));
    u->taste(Qt::Key_Tab);
    u->klicken(k()->neustart());
    u->dialoge.leeren();
    QSignalSpy status(k(), &TKalvo::statusmeldung);
    u->klicken(k()->abspielen());
    QCOMPARE(takt->schlagen(4), 4);
    QCOMPARE(u->dialoge.anzahl(), 0);
    QVERIFY(status.contains(QVariantList{QStringLiteral("Periode 2: Negativer Preis!")}));
    QCOMPARE(QString::fromStdString(anpassungsverlauf.zelle(2, Spalte::warnung)),
             QStringLiteral("Negative Menge! Negativer Preis!"));
    QCOMPARE(QString::fromStdString(anpassungsverlauf.zelle(3, Spalte::warnung)), QString());
    u->klicken(k()->abspielen());
    QCOMPARE(u->dialoge.texte(), QStringList{QStringLiteral("Negativer Preis!")});
    QCOMPARE(u->dialoge.aufrufe[0].knoepfe, unsigned(knopf_ok | knopf_abbrechen));
  }
};

KALVO_TEST(AbspielenTest)
#include "abspielen_test.moc"
