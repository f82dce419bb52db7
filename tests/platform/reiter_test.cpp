// The tab row's tab sizes follow its font: a bar whose font grows measures its captions anew, as a bar
// made with that font does, and needs more height at the same width.
#include <QtTest>

#include "platform/reiter.h"
#include "testlauf.h"

using namespace kalvo;

namespace {

const QStringList texte{QStringLiteral("Parameter"), QStringLiteral("Dynamik"), QStringLiteral("Steuern"),
                        QStringLiteral("Elastizität"), QStringLiteral("Fixpreis")};

QFont schrift(int pixel) {
  QFont f(QStringLiteral("Liberation Sans"));
  f.setPixelSize(pixel);
  return f;
}

void fuellen(Reiterleiste& r) {
  for (const QString& t : texte) r.addTab(t);
}

// What the layout asks of a bar: its sizes, and its height at widths from one row down to one tab a row.
QList<int> masse(const Reiterleiste& r) {
  QList<int> m{r.sizeHint().width(), r.sizeHint().height(), r.minimumSizeHint().width()};
  for (int breite : {900, 500, 330, 200, 120}) m << r.hoehe_fuer(breite);
  return m;
}

}  // namespace

class ReiterTest : public QObject {
  Q_OBJECT
 private slots:
  void schrift_misst_neu() {
    Reiterleiste r;
    r.setFont(schrift(11));
    fuellen(r);
    const QList<int> klein = masse(r);
    r.setFont(schrift(22));
    Reiterleiste frisch;
    frisch.setFont(schrift(22));
    fuellen(frisch);
    QCOMPARE(masse(r), masse(frisch));
    QVERIFY(masse(r)[0] > klein[0]);
    QVERIFY(r.hoehe_fuer(330) > klein[5]);  // more rows, each higher
  }
};

KALVO_TEST(ReiterTest)
#include "reiter_test.moc"
