// Number display and the strict parser, also under a locale with a decimal comma.
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <locale>
#include <string>

#include "platform/kern/zahlen.h"
#include "vergleich.h"
#include "testlauf.h"

using namespace kalvo;

namespace {

// Reference values come from the C library, not from the parser under test.
long double aus_text(const QByteArray& text) { return std::strtold(text.constData(), nullptr); }

// Stands in for German number formatting in the C++ locale. The grouping string holds the byte 3,
// not the digit '3', and means groups of three: a stream would write 12345.5 as 12.345,5.
struct Komma : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  std::string do_grouping() const override { return "\3"; }
};

}  // namespace

// Checks three functions against each other's limits: zahl_text() rounds for display, zahl_genau()
// writes the shortest text that reads back to the same value, and zahl_lesen() accepts or rejects
// a whole text. The last test repeats display and parsing while the process runs under a decimal
// comma, and must put the locale back afterwards.
class ZahlenTest : public QObject {
  Q_OBJECT
 private slots:
  // The numbers are wrapped in QByteArray because a bare literal streamed into a row becomes a
  // QString, which would not match the column type.
  void anzeige_data() {
    QTest::addColumn<QByteArray>("wert");
    QTest::addColumn<int>("stellen");
    QTest::addColumn<QString>("text");
    // At most ten significant digits are shown and further places are filled with zeros:
    // 12345.6789012 becomes 12345.67890, then one more 0 for the sixth place.
    QTest::newRow("zehn stellen genau") << QByteArray("12345.6789012") << 6 << "12345.678900";
    QTest::newRow("kleine werte") << QByteArray("0.000123456789012345") << 18 << "0.000123456789000000";
    // The sign is dropped when the rounded result is zero, so no "-0.00" appears.
    QTest::newRow("auf null gerundet ohne minus") << QByteArray("-0.0000001") << 2 << "0.00";
    QTest::newRow("minus null") << QByteArray("-0") << 2 << "0.00";
    QTest::newRow("null ohne stellen") << QByteArray("0") << 0 << "0";
    QTest::newRow("null sechs stellen") << QByteArray("0") << 6 << "0.000000";
    QTest::newRow("aufgefuellt") << QByteArray("-0.375") << 4 << "-0.3750";
    // 0.28125 is 9/32 and exact in binary, so this is a true tie. Rounding half to even would give
    // 0.2812; the display rounds away from zero.
    QTest::newRow("halbe weg von null") << QByteArray("0.28125") << 4 << "0.2813";
    QTest::newRow("halbe negativ") << QByteArray("-0.28125") << 4 << "-0.2813";
    QTest::newRow("2.5 ohne stellen") << QByteArray("2.5") << 0 << "3";
    QTest::newRow("abgeschnitten") << QByteArray("0.140625") << 4 << "0.1406";
    QTest::newRow("uebertrag") << QByteArray("-0.99996") << 4 << "-1.0000";
    QTest::newRow("0.1 zwanzig stellen") << QByteArray("0.1") << 20 << "0.10000000000000000000";
    // Ten digits before the point use up all significant digits, so the .4 is rounded off and the
    // places show zeros.
    QTest::newRow("zehn vorkommastellen") << QByteArray("1234567890.4") << 3 << "1234567890.000";
    QTest::newRow("zehn vorkommastellen gerundet") << QByteArray("1234567890.5") << 0 << "1234567891";
    QTest::newRow("knapp unter 1E10") << QByteArray("9999999999.4") << 2 << "9999999999.00";
    // The switch to the exponent form depends on the rounded value: 9999999999.4 still fits ten
    // digits, while 9999999999.5 rounds up to 1E10.
    QTest::newRow("rundet auf 1E10") << QByteArray("9999999999.5") << 2 << "1E10";
    QTest::newRow("1E10") << QByteArray("1E10") << 0 << "1E10";
    // In the exponent form the requested places do not count and trailing zeros go: ten digits
    // give 1.234567890, shown as 1.23456789E10.
    QTest::newRow("elf stellen") << QByteArray("12345678901") << 2 << "1.23456789E10";
    QTest::newRow("elf neunen") << QByteArray("99999999999") << 2 << "1E11";
    QTest::newRow("1E99") << QByteArray("1E99") << 2 << "1E99";
    QTest::newRow("-1.5E15") << QByteArray("-1.5E15") << 3 << "-1.5E15";
    QTest::newRow("zehn signifikante") << QByteArray("1.234567891E20") << 2 << "1.234567891E20";
    QTest::newRow("elfte stelle rundet") << QByteArray("1.2345678916E20") << 2 << "1.234567892E20";
    QTest::newRow("groesster wert") << QByteArray("1.18973149535723176502e4932") << 1 << "1.189731495E4932";
    QTest::newRow("kleinster wert") << QByteArray("3.6451995318824746025e-4951") << 6 << "0.000000";
    QTest::newRow("negative stellen wie null") << QByteArray("7.25") << -3 << "7";
  }
  void anzeige() {
    QFETCH(QByteArray, wert);
    QFETCH(int, stellen);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(zahl_text(aus_text(wert), stellen)), text);
  }

  void lesen_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("gueltig");
    QTest::addColumn<long double>("wert");
    // Rejected texts expect the value 0 as well, so a failed read must overwrite the target rather
    // than leave it alone.
    QTest::newRow("ganz") << QByteArray("1") << true << 1.0L;
    QTest::newRow("bruch") << QByteArray("1.5") << true << 1.5L;
    QTest::newRow("fuehrende leerzeichen") << QByteArray("   -2.5e+3") << true << -2500.0L;
    QTest::newRow("ein leerzeichen") << QByteArray(" 1") << true << 1.0L;
    QTest::newRow("plus") << QByteArray("+7") << true << 7.0L;
    QTest::newRow("nur bruch") << QByteArray("-.5") << true << -0.5L;
    QTest::newRow("punkt am ende") << QByteArray("5.") << true << 5.0L;
    // The compiler's 0.1L is compared bit for bit, so a parser that is off by one unit in the last
    // place fails.
    QTest::newRow("0.1 korrekt gerundet") << QByteArray("0.1") << true << 0.1L;
    QTest::newRow("exponent klein") << QByteArray("1E-3") << true << 0.001L;
    QTest::newRow("1E99") << QByteArray("1E99") << true << 1E99L;
    QTest::newRow("groesster wert") << QByteArray("1.18973149535723176502e4932") << true << LDBL_MAX;
    QTest::newRow("denormal") << QByteArray("1e-4940") << true << 1E-4940L;
    // Too small and too large are treated differently: underflow is a valid 0, overflow is
    // rejected.
    QTest::newRow("unterlauf") << QByteArray("1e-5000") << true << 0.0L;
    QTest::newRow("ueberlauf") << QByteArray("1e5000") << false << 0.0L;
    // The largest value is about 1.18973E4932, so this text has the same exponent but is just out
    // of range.
    QTest::newRow("knapp ueber dem groessten") << QByteArray("1.19e4932") << false << 0.0L;
    QTest::newRow("negativer ueberlauf") << QByteArray("-1e5000") << false << 0.0L;
    QTest::newRow("leer") << QByteArray("") << false << 0.0L;
    QTest::newRow("nur leerzeichen") << QByteArray("  ") << false << 0.0L;
    QTest::newRow("nur vorzeichen") << QByteArray("-") << false << 0.0L;
    QTest::newRow("nur punkt") << QByteArray(".") << false << 0.0L;
    QTest::newRow("doppeltes vorzeichen") << QByteArray("--1") << false << 0.0L;
    QTest::newRow("leerzeichen am ende") << QByteArray("1 ") << false << 0.0L;
    QTest::newRow("komma") << QByteArray("1,5") << false << 0.0L;
    QTest::newRow("zwei punkte") << QByteArray("1.5.2") << false << 0.0L;
    QTest::newRow("exponent ohne ziffern") << QByteArray("1e") << false << 0.0L;
    QTest::newRow("exponent nur vorzeichen") << QByteArray("1e+") << false << 0.0L;
    QTest::newRow("exponent mit bruch") << QByteArray("1e5.5") << false << 0.0L;
    QTest::newRow("exponent allein") << QByteArray("e5") << false << 0.0L;
    // Only spaces may lead; other white space is rejected.
    QTest::newRow("tabulator") << QByteArray("\t1") << false << 0.0L;
    // strtold would take this row and the next two as numbers, so they show that the parser is
    // stricter than the C library.
    QTest::newRow("inf") << QByteArray("inf") << false << 0.0L;
    QTest::newRow("nan") << QByteArray("nan") << false << 0.0L;
    QTest::newRow("hex") << QByteArray("0x10") << false << 0.0L;
    QTest::newRow("unendlich-zeichen") << QByteArray("\xe2\x88\x9e") << false << 0.0L;
    // The whole text must be a number; reading the leading 12 and stopping at the letter is not
    // enough.
    QTest::newRow("halb getippt") << QByteArray("12a") << false << 0.0L;
  }
  void lesen() {
    QFETCH(QByteArray, text);
    QFETCH(bool, gueltig);
    QFETCH(long double, wert);
    // 42 appears in no row, so a read that leaves the target untouched is noticed.
    long double gelesen = 42;
    QCOMPARE(zahl_lesen(std::string_view(text.constData(), std::size_t(text.size())), gelesen), gueltig);
    KALVO_GLEICH(gelesen, wert);
  }

  // The file form reads back bit for bit, also where ten display digits or a double would not do.
  void genau_zurueck_data() {
    QTest::addColumn<long double>("wert");
    QTest::addColumn<QString>("kuerzest");
    QTest::newRow("0.1") << 0.1L << "0.1";
    QTest::newRow("ein drittel") << 1.0L / 3 << "0.33333333333333333334";
    QTest::newRow("zwanzig stellen") << 2.0L / 3 * 1E-300L << "6.6666666666666666666e-301";
    QTest::newRow("1E99") << 1E99L << "1e+99";
    QTest::newRow("-1E99") << -1E99L << "-1e+99";
    QTest::newRow("minus null") << -0.0L << "-0";
    // Nineteen digits are enough to identify the largest value, fewer than the literal in the
    // tables above uses.
    QTest::newRow("groesster wert") << LDBL_MAX << "1.189731495357231765e+4932";
    // The value is about 3.6E-4951 and its neighbours are 0 and about 7.3E-4951, so the single
    // digit 4 already leads back to it.
    QTest::newRow("kleinster denormaler") << LDBL_TRUE_MIN << "4e-4951";
    // The step above 1 is about 1.08E-19; a double would lose it and give 1.
    QTest::newRow("naechster nach eins") << 1.0L + LDBL_EPSILON << "1.0000000000000000001";
  }
  void genau_zurueck() {
    QFETCH(long double, wert);
    QFETCH(QString, kuerzest);
    const std::string text = zahl_genau(wert);
    QCOMPARE(QString::fromStdString(text), kuerzest);
    long double gelesen = 42;
    QVERIFY(zahl_lesen(text, gelesen));
    KALVO_GLEICH(gelesen, wert);
    // -0 and 0 compare equal, so the sign of the "minus null" row needs its own check.
    QCOMPARE(std::signbit(gelesen), std::signbit(wert));
  }

  // Regional settings with a decimal comma change neither the display nor the parser.
  void dezimalkomma() {
    // The text is copied because a later setlocale call may overwrite the buffer behind the
    // returned pointer.
    const std::string c_alt = std::setlocale(LC_ALL, nullptr);
    const std::locale cpp_alt;
    // Minimal systems carry no German locale; compile one into a temporary folder when the tool is there.
    QTemporaryDir ordner;
    bool system_komma = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    if (!system_komma && ordner.isValid() &&
        QProcess::execute("localedef", {"-i", "de_DE", "-f", "UTF-8", "-c", ordner.filePath("de_DE.UTF-8")}) == 0) {
      // glibc looks for compiled locales in the folder named by LOCPATH, so this has to be set
      // before the second attempt.
      qputenv("LOCPATH", QFile::encodeName(ordner.path()));
      system_komma = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    }
    // The locale object owns the facet and deletes it. A locale with a replaced facet has no name,
    // so making it global leaves the C locale chosen above in force.
    std::locale::global(std::locale(std::locale::classic(), new Komma));
    if (system_komma)
      QCOMPARE(std::localeconv()->decimal_point[0], ',');
    else
      qWarning("no C locale with a decimal comma; only the C++ locale is changed");
    // Results are only collected while the comma is active and compared after the restore, because
    // a failing check returns from the function at once and would leave the changed locale to
    // whatever runs next.
    const std::string text = zahl_text(-12345.5L, 2);
    const std::string gross = zahl_text(-1.5E15L, 2);
    long double v = 0;
    const bool punkt_gilt = zahl_lesen("1234.75", v);
    long double w = 0;
    // The comma must stay invalid even where the locale calls it the decimal sign.
    const bool komma_gilt = zahl_lesen("1,5", w);
    std::locale::global(cpp_alt);
    // Comes after the C++ restore, since making a named C++ locale global also sets the C locale.
    // aus_text() relies on the point here too, as strtold follows the C locale.
    std::setlocale(LC_ALL, c_alt.c_str());
    qunsetenv("LOCPATH");
    // Under the comma facet a stream would give -12.345,50, so this catches both the wrong decimal
    // sign and added grouping.
    QCOMPARE(QString::fromStdString(text), QStringLiteral("-12345.50"));
    QCOMPARE(QString::fromStdString(gross), QStringLiteral("-1.5E15"));
    QVERIFY(punkt_gilt);
    KALVO_GLEICH(v, 1234.75L);
    QVERIFY(!komma_gilt);
  }
};

KALVO_TEST(ZahlenTest)
#include "zahlen_test.moc"
