// Checked arithmetic: which fault each operation raises, and that harmless results pass unchanged.
#include <QtTest>
#include <cfloat>
#include <cmath>
#include <limits>

#include "platform/kern/gleitkomma.h"
#include "vergleich.h"
#include "testlauf.h"

using namespace kalvo;

namespace {
// Marks rows that expect a value. It must differ from every int(Fehlerart) value, because
// operationen chooses between comparing and expecting a fault by it.
constexpr int kein_fehler = -1;
const long double gross = LDBL_MAX;
const long double nan_wert = std::numeric_limits<long double>::quiet_NaN();
const long double inf_wert = std::numeric_limits<long double>::infinity();
}  // namespace

class GleitkommaTest : public QObject {
  Q_OBJECT
 private slots:
  // One row holds an operator, two operands and either a result or a fault. In fault rows the 0.0L
  // under ergebnis is only a filler that is not compared.
  void operationen_data() {
    QTest::addColumn<char>("op");
    QTest::addColumn<long double>("x");
    QTest::addColumn<long double>("y");
    QTest::addColumn<long double>("ergebnis");
    QTest::addColumn<int>("fehler");
    // The faults travel as int and are cast back in operationen, so the enumeration need not be
    // known to Qt's type system.
    const int ue = int(Fehlerart::ueberlauf), dz = int(Fehlerart::division_durch_null), ug = int(Fehlerart::ungueltig);
    QTest::newRow("plus exakt") << '+' << 1.5L << 2.25L << 3.75L << kein_fehler;
    QTest::newRow("plus ueberlauf") << '+' << gross << gross << 0.0L << ue;
    // Infinity as an operand is no overflow: inf - inf has no value and counts as invalid.
    QTest::newRow("plus inf-inf") << '+' << inf_wert << -inf_wert << 0.0L << ug;
    QTest::newRow("plus nan") << '+' << nan_wert << 1.0L << 0.0L << ug;
    QTest::newRow("minus ueberlauf") << '-' << -gross << gross << 0.0L << ue;
    QTest::newRow("minus ohne ueberlauf") << '-' << gross << gross << 0.0L << kein_fehler;
    QTest::newRow("mal ueberlauf") << '*' << 1E4000L << -1E4000L << 0.0L << ue;
    // 1E-8000 lies far below the smallest long double and becomes 0. Underflow passes as a result,
    // while the overflow to -1E8000 in the row before is a fault.
    QTest::newRow("mal unterlauf ist kein fehler") << '*' << 1E-4000L << 1E-4000L << 0.0L << kein_fehler;
    QTest::newRow("mal 0*inf") << '*' << 0.0L << inf_wert << 0.0L << ug;
    // The literal is one third at 64-bit mantissa precision; a quotient rounded to double would
    // already differ in the 17th decimal place.
    QTest::newRow("geteilt extended") << '/' << 1.0L << 3.0L << 0.333333333333333333342L << kein_fehler;
    QTest::newRow("geteilt durch null") << '/' << 1.0L << 0.0L << 0.0L << dz;
    QTest::newRow("geteilt negativ durch minus null") << '/' << -1.0L << -0.0L << 0.0L << dz;
    // 0/0 has no value and is reported as invalid; division by zero is reserved for a numerator
    // other than zero, whatever the signs.
    QTest::newRow("null durch null") << '/' << 0.0L << 0.0L << 0.0L << ug;
    QTest::newRow("geteilt ueberlauf") << '/' << 1E4000L << 1E-4000L << 0.0L << ue;
    QTest::newRow("geteilt unterlauf") << '/' << 1E-4940L << 1E100L << 0.0L << kein_fehler;
    QTest::newRow("inf durch inf") << '/' << inf_wert << inf_wert << 0.0L << ug;
  }
  void operationen() {
    QFETCH(char, op);
    QFETCH(long double, x);
    QFETCH(long double, y);
    QFETCH(long double, ergebnis);
    QFETCH(int, fehler);
    // The lambda delays the calculation until the macro evaluates it, so that a fault is raised
    // inside KALVO_FEHLER and not before it.
    auto rechnen = [&] {
      switch (op) {
        case '+': return plus(x, y);
        case '-': return minus(x, y);
        case '*': return mal(x, y);
        default: return geteilt(x, y);
      }
    };
    if (fehler == kein_fehler) {
      KALVO_GLEICH(rechnen(), ergebnis);
    } else {
      KALVO_FEHLER(rechnen(), Fehlerart(fehler));
    }
  }

  void meldungstexte() {
    // The texts contain umlauts and ß as UTF-8 bytes, so they are decoded before the comparison.
    QCOMPARE(QString::fromUtf8(Gleitkommafehler(Fehlerart::division_durch_null).what()),
             QStringLiteral("Fließkommadivision durch Null"));
    QCOMPARE(QString::fromUtf8(Gleitkommafehler(Fehlerart::ueberlauf).what()),
             QStringLiteral("Überlauf bei Fließkommaoperation"));
    QCOMPARE(QString::fromUtf8(Gleitkommafehler(Fehlerart::ungueltig).what()),
             QStringLiteral("Fehler bei Fließkommaoperation"));
  }

  void ganzzahlen_data() {
    QTest::addColumn<bool>("runden");
    QTest::addColumn<long double>("v");
    QTest::addColumn<int>("ergebnis");
    QTest::addColumn<bool>("gueltig");
    // Ties go to the even neighbour: 267.5 becomes 268, but 142.5 becomes 142.
    QTest::newRow("267.5 gerade") << true << 267.5L << 268 << true;
    QTest::newRow("142.5 gerade") << true << 142.5L << 142 << true;
    QTest::newRow("-2.5 gerade") << true << -2.5L << -2 << true;
    QTest::newRow("-0.6") << true << -0.6L << -1 << true;
    QTest::newRow("int-max") << true << 2147483647.4L << 2147483647 << true;
    // The range applies to the rounded value: the even neighbour of 2147483647.5 is 2147483648,
    // one too many for an int. At the lower end -2147483648.5 rounds to -2147483648 and still
    // fits.
    QTest::newRow("rundet ueber int-max") << true << 2147483647.5L << 0 << false;
    QTest::newRow("int-min halb gerade") << true << -2147483648.5L << int(-2147483648LL) << true;
    QTest::newRow("unter int-min") << true << -2147483649.0L << 0 << false;
    QTest::newRow("1E99") << true << 1E99L << 0 << false;
    QTest::newRow("nan") << true << nan_wert << 0 << false;
    QTest::newRow("trunc positiv") << false << 1.9L << 1 << true;
    QTest::newRow("trunc negativ") << false << -1.9L << -1 << true;
    // Here too the fraction goes first and the range is tested after it, so 2147483647.9 is valid
    // although it exceeds the largest int.
    QTest::newRow("trunc int-max") << false << 2147483647.9L << 2147483647 << true;
    QTest::newRow("trunc int-min") << false << -2147483648.9L << int(-2147483648LL) << true;
    QTest::newRow("trunc 2^31") << false << 2147483648.0L << 0 << false;
    QTest::newRow("trunc -inf") << false << -inf_wert << 0 << false;
  }
  void ganzzahlen() {
    QFETCH(bool, runden);
    QFETCH(long double, v);
    QFETCH(int, ergebnis);
    QFETCH(bool, gueltig);
    // The fetched bool runden hides the function of the same name, hence kalvo:: in front of the
    // call.
    auto umwandeln = [&] { return runden ? kalvo::runden(v) : abschneiden(v); };
    if (gueltig)
      QCOMPARE(umwandeln(), ergebnis);
    else
      KALVO_FEHLER(umwandeln(), Fehlerart::ungueltig);
  }
};

KALVO_TEST(GleitkommaTest)
#include "gleitkomma_test.moc"
