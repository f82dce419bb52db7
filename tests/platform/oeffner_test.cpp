// Opening with the desktop's opener: its exit status decides, a still running opener counts as started.
#include "platform/oeffner.h"
#include "tests/oeffner_attrappe.h"
#include "tests/testlauf.h"

#include <QFile>
#include <QtTest>
#include <memory>

using namespace kalvo;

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
    QTRY_COMPARE(oeffner->aufruf(), datei);
  }

  void adresse_als_ein_argument() {
    // Characters a shell would act on reach the opener untouched, as one argument.
    QVERIFY(oeffner->verhalten("exit 0"));
    const QUrl adresse(QStringLiteral("https://kalvo.example.org/update.html?a=1&b=$(echo x);c"));
    QVERIFY(desktop_oeffnen(adresse, 1000));
    QTRY_COMPARE(oeffner->aufruf(), adresse.toString(QUrl::FullyEncoded));
  }
};
KALVO_TEST(OeffnerTest)

#include "oeffner_test.moc"
