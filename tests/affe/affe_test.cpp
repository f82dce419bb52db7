// The monkey over the whole program: fixed seeds in every test run, more sessions and a replay on request.
//   KALVO_AFFE_SAAT=17            only this seed (with the fixed number of actions, or KALVO_AFFE_AKTIONEN)
//   KALVO_AFFE_MEHR=40            40 sessions more, from seeds drawn now (each printed as it starts)
//   KALVO_AFFE_AKTIONEN=10000     actions per session
// QtTest stops a test function after 300 s, all its rows together: a long run sets
// QTEST_FUNCTION_TIMEOUT=<ms> as well.
//   KALVO_AFFE_WIEDERGABE=datei   replays a log (lines as a failure prints them)
#include "tests/affe/affe.h"
#include "tests/testlauf.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <random>

namespace {

constexpr int aktionen_je_saat = 2500;

int aktionen() {
  bool ok = false;
  const int n = qEnvironmentVariableIntValue("KALVO_AFFE_AKTIONEN", &ok);
  return ok && n > 0 ? n : aktionen_je_saat;
}

// A failure in full (the last actions are long lines) on stderr; the folder with the whole log is kept.
void melden(const QString& fehler, QTemporaryDir& ordner) {
  if (fehler.isEmpty()) return;
  ordner.setAutoRemove(false);
  std::fprintf(stderr, "%s", qPrintable(fehler));
}

// The fixed seeds `von`..`bis` as rows; KALVO_AFFE_SAAT instead gives its one seed to the first class.
void saaten(quint64 von, quint64 bis) {
  QTest::addColumn<quint64>("saat");
  if (qEnvironmentVariableIsSet("KALVO_AFFE_SAAT")) {
    if (von > 1) QSKIP("KALVO_AFFE_SAAT läuft in AffeTest");
    const quint64 s = qEnvironmentVariable("KALVO_AFFE_SAAT").toULongLong();
    QTest::addRow("saat %llu", static_cast<unsigned long long>(s)) << s;
    return;
  }
  for (quint64 s = von; s <= bis; ++s) QTest::addRow("saat %llu", static_cast<unsigned long long>(s)) << s;
}

void saat_laufen(quint64 saat) {
  QTemporaryDir ordner;
  QVERIFY(ordner.isValid());
  affe::Affe affe(ordner.path());
  const QString fehler = affe.laufen(saat, aktionen());
  melden(fehler, ordner);
  QVERIFY2(fehler.isEmpty(), qPrintable(fehler.section(QLatin1Char('\n'), 0, 0)));
  QCOMPARE(int(affe.protokoll().size()), aktionen());
}

}  // namespace

// Two classes share the fixed seeds: each is a test of its own, so they run side by side and each stays
// well inside the time limit of one test, in the sanitizer build too.
class AffeTest : public QObject {
  Q_OBJECT

 private slots:
  void feste_saaten_data() { saaten(1, 4); }
  void feste_saaten() {
    QFETCH(quint64, saat);
    saat_laufen(saat);
  }

  // One row per session, so that each passes or fails on its own.
  void mehr_sitzungen_data() {
    QTest::addColumn<quint64>("saat");
    const int n = qEnvironmentVariableIntValue("KALVO_AFFE_MEHR");
    if (n <= 0) QSKIP("KALVO_AFFE_MEHR=<Anzahl> läuft mehr Sitzungen");
    std::random_device quelle;
    for (int i = 0; i < n; ++i) {
      const quint64 saat = (quint64(quelle()) << 32) | quelle();
      QTest::addRow("saat %llu", static_cast<unsigned long long>(saat)) << saat;
    }
  }
  void mehr_sitzungen() {
    QFETCH(quint64, saat);
    saat_laufen(saat);
  }

  // A log replayed from a fresh start does exactly what the run did: the same dialogs, the same state.
  void wiedergabe_wiederholt_den_lauf() {
    QTemporaryDir ordner;
    QStringList zeilen;
    QString nach_dem_lauf;
    {
      affe::Affe affe(ordner.path());
      const QString fehler = affe.laufen(4242, 400);
      melden(fehler, ordner);
      QVERIFY2(fehler.isEmpty(), "the run itself failed");
      for (const affe::Aktion& a : affe.protokoll()) zeilen << a.zeile();
      nach_dem_lauf = affe.fingerabdruck();
    }
    affe::Affe zweiter(ordner.path());
    const QString fehler = zweiter.wiedergeben(zeilen);
    melden(fehler, ordner);
    QVERIFY2(fehler.isEmpty(), "the replay failed");
    QCOMPARE(zweiter.fingerabdruck(), nach_dem_lauf);
  }

  void zeile_hin_und_zurueck() {
    affe::Aktion a;
    a.art = QStringLiteral("tippen");
    a.ziel = QStringLiteral("MainForm/Zentrale/MDIClient/QWidget#0/KalvoFenster/Kalvo/b_edit");
    a.text = QStringLiteral("1e4933\t\n%\u00df\U0001F600") + QChar(0);
    a.x = -3;
    a.wert = 16777217;
    a.antworten = {1, 0, 5};
    affe::Aktion b;
    QVERIFY(affe::Aktion::aus_zeile(a.zeile(), b));
    QCOMPARE(b.zeile(), a.zeile());
    QCOMPARE(b.text, a.text);
    QCOMPARE(b.antworten, a.antworten);
    QVERIFY(!affe::Aktion::aus_zeile(QStringLiteral("# Kommentar"), b));
  }

  void wiedergabe_aus_datei() {
    const QString datei = qEnvironmentVariable("KALVO_AFFE_WIEDERGABE");
    if (datei.isEmpty()) QSKIP("KALVO_AFFE_WIEDERGABE=<datei> spielt ein Protokoll ab");
    QFile f(datei);
    QVERIFY2(f.open(QIODevice::ReadOnly | QIODevice::Text), qPrintable(datei));
    const QStringList zeilen = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    QTemporaryDir ordner;
    affe::Affe affe(ordner.path());
    const QString fehler = affe.wiedergeben(zeilen);
    melden(fehler, ordner);
    QVERIFY2(fehler.isEmpty(), "the replay failed");
  }
};

class AffeWeiterTest : public QObject {
  Q_OBJECT

 private slots:
  void feste_saaten_data() { saaten(5, 8); }
  void feste_saaten() {
    QFETCH(quint64, saat);
    saat_laufen(saat);
  }
};

KALVO_TEST(AffeTest)
KALVO_TEST(AffeWeiterTest)

#include "affe_test.moc"
