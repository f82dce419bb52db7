// Opening with the desktop's opener: its exit status decides, a still running opener counts as started.
#include "platform/oeffner.h"
#include "platform/umgebung.h"
#include "tests/oeffner_attrappe.h"
#include "tests/testlauf.h"

#include <QFile>
#include <QtTest>
#include <memory>

using namespace kalvo;

// Runs desktop_oeffnen against a scripted opener and checks both its return value and what reached
// the opener. Qt Test calls init and cleanup around each data row, so every row starts with a new
// OeffnerAttrappe. A test first hands verhalten a shell snippet, then opens a URL, then reads back
// the recorded argument or a file the snippet wrote.
class OeffnerTest : public QObject {
  Q_OBJECT
  std::unique_ptr<OeffnerAttrappe> oeffner;

 private slots:
  void init() { oeffner = std::make_unique<OeffnerAttrappe>(); }
  void cleanup() { oeffner.reset(); }

  void ausgang_entscheidet_data() {
    QTest::addColumn<QByteArray>("verhalten");
    QTest::addColumn<bool>("geoeffnet");
    QTest::newRow("gelingt") << QByteArray("exit 0") << true;
    QTest::newRow("kein Programm dafür (3)") << QByteArray("echo 'xdg-open: no method available' >&2; exit 3") << false;
    // Five seconds outlast the 300 ms the test passes on, so true here comes from the opener still
    // running, not from an exit status.
    QTest::newRow("läuft weiter") << QByteArray("exec sleep 5") << true;
  }
  void ausgang_entscheidet() {
    QFETCH(QByteArray, verhalten);
    QFETCH(bool, geoeffnet);
    QVERIFY(oeffner->verhalten(verhalten));
    const QString datei = oeffner->ordner() + QStringLiteral("/K_HILFE.HTM");
    QFile f(datei);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    QCOMPARE(desktop_oeffnen(QUrl::fromLocalFile(datei), 300), geoeffnet);
    // A local file arrives as a plain path, not as a file: URL. The opener is a process of its
    // own, so its record is polled for.
    QTRY_COMPARE(oeffner->aufruf(), datei);
  }

  void adresse_als_ein_argument() {
    // Characters a shell would act on reach the opener untouched, as one argument.
    QVERIFY(oeffner->verhalten("exit 0"));
    const QUrl adresse(QStringLiteral("https://kalvo.example.org/update.html?a=1&b=$(echo x);c"));
    QVERIFY(desktop_oeffnen(adresse, 1000));
    // Encoding turns the space into %20, while &, $, the parentheses and ; stay literal: the
    // expected argument ends in b=$(echo%20x);c.
    QTRY_COMPARE(oeffner->aufruf(), adresse.toString(QUrl::FullyEncoded));
  }

  // What the program sets for Qt in its own environment stays out of the opener's; a value the user
  // set before is neither changed nor held back.
  void eigene_einstellung_nicht_vererbt_data() {
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("vorher");
    QTest::addColumn<QByteArray>("im_programm");
    QTest::addColumn<QByteArray>("beim_oeffner");
    QTest::newRow("vom Programm gesetzt")
        << QByteArray("KALVO_PROBE_EIGEN") << QByteArray() << QByteArray("7") << QByteArray("ohne");
    QTest::newRow("vom Nutzer gesetzt") << QByteArray("KALVO_PROBE_NUTZER") << QByteArray("3") << QByteArray("3")
                                        << QByteArray("3");
  }
  void eigene_einstellung_nicht_vererbt() {
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, vorher);
    QFETCH(QByteArray, im_programm);
    QFETCH(QByteArray, beim_oeffner);
    // An empty vorher leaves the variable unset, so the 7 below takes effect; with 3 set
    // beforehand, 3 stays.
    if (!vorher.isEmpty()) qputenv(name.constData(), vorher);
    fuer_qt_setzen(name.constData(), "7");
    QCOMPARE(qgetenv(name.constData()), im_programm);
    // ${NAME-ohne} without a colon yields ohne only for an unset variable; one passed on empty
    // would give an empty file and fail.
    QVERIFY(oeffner->verhalten("printf '%s' \"${" + name + "-ohne}\" > \"$(dirname \"$0\")/umgebung\"; exit 0"));
    QVERIFY(desktop_oeffnen(QUrl::fromLocalFile(oeffner->ordner() + QStringLiteral("/K_HILFE.HTM")), 1000));
    QFile umgebung(oeffner->ordner() + QStringLiteral("/bin/umgebung"));
    QTRY_VERIFY(umgebung.exists());
    QVERIFY(umgebung.open(QIODevice::ReadOnly));
    QCOMPARE(umgebung.readAll(), beim_oeffner);
    qunsetenv(name.constData());
  }
};
KALVO_TEST(OeffnerTest)

#include "oeffner_test.moc"
