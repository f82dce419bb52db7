// Seeded random drivers over the checks the libFuzzer targets run (tests/fuzz/ziele): the number parser
// and display, and the picture with its writers and replay. A failure names the seed and the input.
#include "tests/fuzz/bild_pruefen.h"
#include "tests/fuzz/zahlen_pruefen.h"
#include "tests/testlauf.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <random>
#include <string>

namespace {

// A number from 0 to n - 1, so n must be above 0. Adding, dropping or reordering a draw shifts
// those that follow it, and a seed named in an old failure then no longer leads to the same input.
int zahl(std::mt19937_64& z, int n) { return int(z() % std::uint64_t(n)); }

std::string ziffern(std::mt19937_64& z, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += char('0' + zahl(z, 10));
  return s;
}

// A text of the grammar, often at its edges: many digits, exponents at the ends of the extended range.
std::string grammatisch(std::mt19937_64& z) {
  std::string s(std::size_t(zahl(z, 4) == 0 ? zahl(z, 4) : 0), ' ');
  if (zahl(z, 3) == 0) s += zahl(z, 2) ? '-' : '+';
  // One text in ten gets 1 to 3000 digits, the others 0 to 24. With 0 digits texts such as .5
  // arise, but also an empty one or a bare point, which the grammar in text_pruefen does not
  // accept.
  const int laenge = zahl(z, 10) == 0 ? 1 + zahl(z, 3000) : zahl(z, 25);
  s += ziffern(z, laenge);
  if (zahl(z, 2) == 0) s += '.' + ziffern(z, zahl(z, 10) == 0 ? zahl(z, 3000) : zahl(z, 25));
  if (zahl(z, 2) == 0) {
    s += zahl(z, 2) ? 'E' : 'e';
    if (zahl(z, 2) == 0) s += zahl(z, 2) ? '-' : '+';
    static const int ende[] = {0, 1, 99, 100, 308, 309, 4931, 4932, 4933, 4950, 4951, 4966, 5000, 99999};
    // One exponent in three lies at or next to an entry of the table: 4932 gives 4931, 4932 or
    // 4933. The entry 0 can give -1, and behind a sign already written that makes E--1, which the
    // parser has to refuse.
    s += std::to_string(zahl(z, 3) == 0 ? ende[zahl(z, int(std::size(ende)))] + zahl(z, 3) - 1 : zahl(z, 40));
  }
  return s;
}

// Any of the characters a text might hold, bytes of UTF-8 and NUL among them.
std::string veraendert(std::mt19937_64& z, std::string s) {
  // The lengths are given because the second part begins with NUL; without its 5 that part would
  // be empty.
  static const std::string zeichen = std::string("0123456789.+-eE xX,\t_", 21) + std::string("\0\xc3\xa4\xff\x80", 5);
  const int n = 1 + zahl(z, 3);
  for (int i = 0; i < n; ++i) {
    // The place may be the end of the text. An insert there appends, while the other two edits
    // then leave the text as it is.
    const std::size_t ort = s.empty() ? 0 : std::size_t(zahl(z, int(s.size()) + 1));
    const char c = zeichen[std::size_t(zahl(z, int(zeichen.size())))];
    switch (zahl(z, 3)) {
      case 0: s.insert(ort, 1, c); break;
      case 1:
        if (ort < s.size()) s.erase(ort, 1);
        break;
      default:
        if (ort < s.size()) s[ort] = c;
        break;
    }
  }
  return s;
}

// Any encoding of an extended value the hardware makes; every fourth with the exponent at an end.
kalvo::extended bitmuster(std::mt19937_64& z) {
  std::uint8_t b[10];
  for (std::uint8_t& x : b) x = std::uint8_t(z());
  if (zahl(z, 4) == 0) {
    // Bytes 8 and 9 hold the exponent and, in the top bit, the sign. A 0 here gives exponent 0,
    // for zero and denormals; 0xFF gives 0x7FFF, for infinity and NaN, as the next line copies the
    // low seven bits and keeps the sign.
    b[8] = zahl(z, 2) ? 0 : 0xFF;
    b[9] = std::uint8_t((b[9] & 0x80) | (b[8] & 0x7F));
  }
  return fuzz::als_extended(b);
}

QString sichtbar(const std::string& s) {
  QString t;
  // unsigned char keeps bytes from 0x80 up positive, so 0xE4 shows as \xe4. The cut at 300 below
  // counts shown characters, the number in brackets the bytes of the text.
  for (unsigned char c : s)
    t += c >= 0x20 && c < 0x7F ? QString(QChar(c)) : QStringLiteral("\\x%1").arg(c, 2, 16, QChar('0'));
  return t.size() > 300 ? t.left(300) + QStringLiteral("... (%1 Zeichen)").arg(s.size()) : t;
}

void saaten() {
  QTest::addColumn<quint64>("saat");
  for (quint64 s : {1, 2, 3, 4}) QTest::addRow("saat %llu", static_cast<unsigned long long>(s)) << s;
}

}  // namespace

class ZahlenFuzzTest : public QObject {
  Q_OBJECT
 private slots:
  void texte_data() { saaten(); }
  void texte() {
    QFETCH(quint64, saat);
    std::mt19937_64 z(saat);
    for (int i = 0; i < 2500; ++i) {
      std::string t;
      switch (zahl(z, 4)) {
        case 0: t = grammatisch(z); break;
        case 1: t = veraendert(z, grammatisch(z)); break;
        case 2:
          for (int k = zahl(z, 12); k > 0; --k) t += char(z());
          break;
        default: {
          const std::string s = kalvo::zahl_text(bitmuster(z), zahl(z, 12));
          t = zahl(z, 2) ? s : veraendert(z, s);
          break;
        }
      }
      const QString fehler = fuzz::text_pruefen(t);
      QVERIFY2(fehler.isEmpty(),
               qPrintable(QStringLiteral("Saat %1, Text \"%2\": %3").arg(saat).arg(sichtbar(t), fehler)));
    }
  }

  void anzeigen_data() { saaten(); }
  void anzeigen() {
    QFETCH(quint64, saat);
    std::mt19937_64 z(saat);
    for (int i = 0; i < 400; ++i) {
      // Infinity and NaN come up too; anzeigen_pruefen has them turned into text but does not read
      // it back.
      const kalvo::extended v = bitmuster(z);
      const QString fehler = fuzz::anzeigen_pruefen(v);
      QVERIFY2(fehler.isEmpty(), qPrintable(QStringLiteral("Saat %1: %2").arg(saat).arg(fehler)));
    }
  }
};

class BildFuzzTest : public QObject {
  Q_OBJECT
 private slots:
  void bilder_data() { saaten(); }
  void bilder() {
    QFETCH(quint64, saat);
    std::mt19937_64 z(saat);
    for (int i = 0; i < 150; ++i) {
      // 0 to 599 bytes. With none, data() may be null, which holds because the checks read no byte
      // when n is 0.
      std::vector<std::uint8_t> daten(std::size_t(zahl(z, 600)));
      for (std::uint8_t& b : daten) b = std::uint8_t(z());
      const QString fehler = fuzz::bild_pruefen(daten.data(), daten.size());
      QVERIFY2(fehler.isEmpty(), qPrintable(QStringLiteral("Saat %1, Fall %2: %3").arg(saat).arg(i).arg(fehler)));
    }
  }
};

// Every file the writers make opens in the independent readers, the random pictures' included.
class LeserFuzzTest : public QObject {
  Q_OBJECT
 private slots:
  void dateien_data() {
    QTest::addColumn<QString>("leser");
    QTest::addColumn<QStringList>("argumente");  // "%1" stands for the file read, "%2" for the one written
    QTest::addColumn<bool>("wmf");
    QTest::newRow("wmf2svg") << QStringLiteral("wmf2svg") << QStringList{"-o", "%2", "%1"} << true;
    QTest::newRow("emf2svg-conv") << QStringLiteral("emf2svg-conv") << QStringList{"-i", "%1", "-o", "%2"} << false;
  }
  void dateien() {
    QFETCH(QString, leser);
    QFETCH(QStringList, argumente);
    QFETCH(bool, wmf);
    const QString programm = QStandardPaths::findExecutable(leser);
    if (programm.isEmpty()) QSKIP("the reader is not installed");
    QTemporaryDir ordner;
    const QString ein = ordner.filePath(wmf ? "bild.wmf" : "bild.emf"), aus = ordner.filePath("bild.svg");
    // A fixed seed, so both readers get the same 150 pictures.
    std::mt19937_64 z(11);
    for (int i = 0; i < 150; ++i) {
      std::vector<std::uint8_t> daten(std::size_t(zahl(z, 600)));
      for (std::uint8_t& b : daten) b = std::uint8_t(z());
      const kalvo::Bild bild = fuzz::bild_aus(daten.data(), daten.size());
      QFile f(ein);
      // Opening empties the file of the round before, and the close below writes out the buffered
      // bytes before the reader starts.
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write(wmf ? kalvo::wmf_daten(bild) : kalvo::emf_daten(bild));
      f.close();
      QStringList a;
      for (const QString& x : argumente) a << (x == QLatin1String("%1") ? ein : x == QLatin1String("%2") ? aus : x);
      QProcess p;
      p.start(programm, a);
      QVERIFY(p.waitForFinished(60000));
      // A crash and an error code both fail the case; the wait above already fails a reader that
      // hangs for 60 seconds.
      QVERIFY2(p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0,
               qPrintable(QStringLiteral("Fall %1: %2").arg(i).arg(QString::fromLocal8Bit(p.readAllStandardError()))));
    }
  }
};

KALVO_TEST(ZahlenFuzzTest)
KALVO_TEST(BildFuzzTest)
KALVO_TEST(LeserFuzzTest)

#include "fuzz_test.moc"
