// The canvas without a window: incremental shows equal a full replay, what forces a full replay, the XOR
// layer, and a show put off until the image is looked at.
#include <QtTest>

#include "platform/bild.h"
#include "platform/leinwand.h"
#include "testlauf.h"
#include "tests/platform/figuren.h"

using namespace kalvo;
using namespace figurentest;

namespace {

constexpr int W = 120, H = 100;

// A vertical XOR line, as the cursor picture holds it.
void cursor(Bild& c, int x) {
  Aufzeichnung a(c, true);
  a.stift_farbe(farbe::blau);
  a.stift_modus(Stiftmodus::xor_modus);
  a.bewege(x, 0);
  a.linie(x, H);
}

}  // namespace

class LeinwandTest : public QObject {
  Q_OBJECT
 private slots:
  // Showing after some of the figures replays only what is new; XOR lines drawn in between must not
  // leak into the next show. The canvas then equals a full replay pixel for pixel.
  void schrittweise_gleich_vollstaendig_data() {
    QTest::addColumn<QSize>("groesse");
    QTest::newRow("pixel for pixel") << QSize(W + 1, H + 1);
    QTest::newRow("stretched wide") << QSize(3 * W, H + 1);
    QTest::newRow("shrunk, odd size") << QSize(77, 59);
  }
  void schrittweise_gleich_vollstaendig() {
    QFETCH(QSize, groesse);
    Bild b(W, H), c(W, H);
    Leinwand l(b);
    weisse_seite(b);
    l.nachziehen(groesse);
    for (int i = 0; i < 12; ++i) {
      figur(b, i);
      if (i % 2 == 1) l.nachziehen(groesse);
      if (i % 3 == 0) {
        cursor(c, 30 + i);
        l.ueberlagern(c);
      }
    }
    l.nachziehen(groesse);
    const QImage schrittweise = l.bild();
    QCOMPARE(schrittweise.size(), groesse);
    QCOMPARE(schrittweise, rendern(b, groesse.width(), groesse.height()));
    l.neu_abspielen(groesse);
    QCOMPARE(l.bild(), schrittweise);
  }

  // A picture started anew or a new size: the next show replays everything, on white.
  void volle_wiedergabe_data() {
    QTest::addColumn<bool>("neu_begonnen");
    QTest::addColumn<QSize>("danach");
    QTest::newRow("picture started anew") << true << QSize(W + 1, H + 1);
    QTest::newRow("size changed") << false << QSize(2 * W, 2 * H);
  }
  void volle_wiedergabe() {
    QFETCH(bool, neu_begonnen);
    QFETCH(QSize, danach);
    Bild b(W, H);
    Leinwand l(b);
    weisse_seite(b);
    for (int i = 0; i < 4; ++i) figur(b, i);
    l.nachziehen(QSize(W + 1, H + 1));
    if (neu_begonnen) {
      // No white page: what the old figures covered must be white again. More operations than
      // before, so only the picture's generation tells that it started anew.
      Aufzeichnung a(b, true);
      for (int i = 0; i < 40; ++i) {
        a.stift_farbe(i % 2 ? farbe::rot : farbe::blau);
        a.bewege(0, 2 * i);
        a.linie(W / 4, 2 * i);
      }
    } else {
      figur(b, 4);
    }
    l.nachziehen(danach);
    QCOMPARE(l.bild(), rendern(b, danach.width(), danach.height()));
  }

  void xor_schicht() {
    Bild b(W, H), c(W, H);
    Leinwand l(b);
    weisse_seite(b);
    figur(b, 0);
    figur(b, 1);
    l.nachziehen(QSize(W + 1, H + 1));
    const QImage ohne = l.bild().copy();
    cursor(c, 50);
    l.ueberlagern(c);
    QCOMPARE(l.bild().pixel(50, 5), qRgb(255, 255, 0));  // blue XOR white
    l.ueberlagern(c);
    QCOMPARE(l.bild(), ohne);  // the same line twice restores the pixels
    l.ueberlagern(c);
    l.nachziehen(QSize(W + 1, H + 1));  // nothing new: the layer goes all the same
    QCOMPARE(l.bild(), ohne);
  }

  // A show put off brings in the picture as it was asked for, not figures recorded after it; a picture
  // started anew in between has nothing older left to show.
  void aufgeschoben_data() {
    QTest::addColumn<bool>("neu_begonnen");
    QTest::newRow("figures recorded after") << false;
    QTest::newRow("picture started anew after") << true;
  }
  void aufgeschoben() {
    QFETCH(bool, neu_begonnen);
    const QSize g(W + 1, H + 1);
    Bild b(W, H);
    Leinwand l(b);
    weisse_seite(b);
    figur(b, 0);
    l.nachziehen(g);
    figur(b, 1);
    figur(b, 2);
    l.spaeter_nachziehen(g);
    const QImage erwartet = rendern(b, g.width(), g.height());
    QVERIFY(l.aufgeschoben());
    if (neu_begonnen) weisse_seite(b);
    figur(b, 3);
    QVERIFY(rendern(b, g.width(), g.height()) != erwartet);
    QCOMPARE(l.bild(), neu_begonnen ? rendern(b, g.width(), g.height()) : erwartet);
    QVERIFY(!l.aufgeschoben());
    l.nachziehen(g);
    QCOMPARE(l.bild(), rendern(b, g.width(), g.height()));
  }

  void leere_groesse_ohne_bild() {
    Bild b(W, H);
    Leinwand l(b);
    weisse_seite(b);
    l.nachziehen(QSize(W, 0));
    QVERIFY(l.bild().isNull());
    Bild c(W, H);
    cursor(c, 10);
    l.ueberlagern(c);  // nothing to draw on, and no fault
    QVERIFY(l.bild().isNull());
  }
};

KALVO_TEST(LeinwandTest)
#include "leinwand_test.moc"
