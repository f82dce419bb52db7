// The canvas without a window: incremental shows equal a full replay, what forces a full replay, the XOR
// layer, a show put off until the image is looked at, the stretched image shown while a replay waits, and
// the full replay that leaves out figures drawn again later.
#include <QPainter>
#include <QtMath>
#include <QtTest>

#include "platform/bild.h"
#include "platform/leinwand.h"
#include "testlauf.h"
#include "tests/platform/figuren.h"

using namespace kalvo;
using namespace figurentest;

namespace {

constexpr int W = 120, H = 100;

// The picture rendered as the canvas should hold it: at the ratio's pixels, carrying the ratio.
QImage soll(const Bild& b, QSize pixel, Darstellung d) {
  QImage bild = rendern(b, pixel.width(), pixel.height(), d);
  bild.setDevicePixelRatio(d.geraet);
  return bild;
}

// The same with `oben` replayed over it.
QImage soll(const Bild& b, const Bild& oben, QSize pixel, Darstellung d) {
  QImage bild = rendern(b, pixel.width(), pixel.height(), d);
  {
    QPainter maler(&bild);
    abspielen(maler, oben, Rechteck{0, 0, pixel.width(), pixel.height()}, d);
  }
  bild.setDevicePixelRatio(d.geraet);
  return bild;
}

QImage mit_xor(QImage bild, const Bild& c) {
  QPainter maler(&bild);
  abspielen(maler, c, Rechteck{0, 0, bild.width(), bild.height()});
  return bild;
}

// Figures that cover the same pixels one after the other with different pens and brushes, drawn again
// later, and between them texts and XOR lines, whose pixels depend on what lies beneath.
void ueberdeckungen(Bild& b, int runde) {
  Aufzeichnung a(b);
  a.stift_farbe(farbe::rot);
  a.stift_breite(5);
  a.bewege(10, 50);
  a.linie(110, 50);
  a.stift_breite(1);
  a.bewege(10, 50);
  a.linie(110, 50);  // the same place and colour, thinner: the wide line's rims must stay
  a.stift_farbe(farbe::blau);
  a.stift_stil(Stiftstil::gestrichelt);
  a.pinsel_farbe(farbe::gelb);
  a.bewege(10, 60);
  a.linie(110, 60);  // gaps in the brush's colour
  a.stift_stil(Stiftstil::durchgezogen);
  a.pinsel_stil(runde % 2 ? Pinselstil::voll : Pinselstil::rueckwaerts_diagonal);
  a.polygon({QPoint(20, 20), QPoint(90, 30), QPoint(30, 90)});
  a.pinsel_stil(Pinselstil::vorwaerts_diagonal);
  a.polygon({QPoint(20, 20), QPoint(90, 30), QPoint(30, 90)});
  a.schrift_groesse(14);
  a.text(25, 35, QStringLiteral("x = 0.25"));  // drawn twice, its edges darken
  a.stift_modus(Stiftmodus::xor_modus);
  a.stift_farbe(farbe::gelb);
  a.bewege(40 + runde % 2, 0);
  a.linie(40 + runde % 2, H);  // drawn twice, it goes away
}

}  // namespace

class LeinwandTest : public QObject {
  Q_OBJECT
 private slots:
  // Showing after some of the figures replays only what is new; XOR lines drawn in between must not
  // leak into the next show. The canvas then equals a full replay pixel for pixel.
  // At a device pixel ratio the image has that many pixels per logical pixel, carries the ratio and is
  // replayed at that resolution; with a zoom it is the presentation rendering.
  void schrittweise_gleich_vollstaendig_data() {
    QTest::addColumn<QSize>("groesse");
    QTest::addColumn<double>("verhaeltnis");
    QTest::addColumn<double>("zoom");
    QTest::newRow("pixel for pixel") << QSize(W + 1, H + 1) << 1.0 << 1.0;
    QTest::newRow("stretched wide") << QSize(3 * W, H + 1) << 1.0 << 1.0;
    QTest::newRow("shrunk, odd size") << QSize(77, 59) << 1.0 << 1.0;
    QTest::newRow("ratio 2") << QSize(W + 1, H + 1) << 2.0 << 1.0;
    QTest::newRow("ratio 1.5, odd size") << QSize(77, 59) << 1.5 << 1.0;
    QTest::newRow("ratio 1.25") << QSize(W + 1, H + 1) << 1.25 << 1.0;
    QTest::newRow("ratio 3") << QSize(W + 1, H + 1) << 3.0 << 1.0;
    QTest::newRow("ratio 2, presentation 150 %") << QSize(W + 1, H + 1) << 2.0 << 1.5;
    QTest::newRow("presentation 200 %") << QSize(2 * W, 2 * H) << 1.0 << 2.0;
  }
  void schrittweise_gleich_vollstaendig() {
    QFETCH(QSize, groesse);
    QFETCH(double, verhaeltnis);
    QFETCH(double, zoom);
    Bild b(W, H), c(W, H);
    Leinwand l(b);
    l.verhaeltnis_setzen(verhaeltnis);
    l.zoom_setzen(zoom);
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
    const QSize pixel(qCeil(groesse.width() * verhaeltnis), qCeil(groesse.height() * verhaeltnis));
    QCOMPARE(schrittweise.size(), pixel);
    QCOMPARE(schrittweise.devicePixelRatio(), verhaeltnis);
    QCOMPARE(schrittweise.deviceIndependentSize(), QSizeF(pixel) / verhaeltnis);
    // drawn with the text factor the whole picture allows, the one a full replay chooses
    const Darstellung d = l.darstellung();
    QCOMPARE(d.zoom, zoom);
    QCOMPARE(d.schriftzoom(),
             Abspieler::schriftzoom(b, b.anzahl(), nullptr, Rechteck{0, 0, pixel.width(), pixel.height()},
                                    Darstellung{zoom, verhaeltnis}));
    QCOMPARE(schrittweise, soll(b, pixel, d));
    l.neu_abspielen(groesse);
    QCOMPARE(l.bild(), schrittweise);
  }

  // The presentation's text factor for a target collapsed to nothing (a diagram window shrunk to its title
  // bar): the texts' boxes taken back into the picture must stay within int.
  void schriftzoom_ohne_flaeche_data() {
    QTest::addColumn<int>("breite");
    QTest::addColumn<int>("hoehe");
    QTest::newRow("leer") << 0 << 0;
    QTest::newRow("ohne Breite") << 0 << 620;
    QTest::newRow("ohne Hoehe") << 600 << 0;
  }
  void schriftzoom_ohne_flaeche() {
    QFETCH(int, breite);
    QFETCH(int, hoehe);
    const Rechteck ziel{0, 0, breite, hoehe};
    Bild b(W, H);
    weisse_seite(b);
    for (int i = 0; i < 12; ++i) figur(b, i);
    const double faktor = Abspieler::schriftzoom(b, b.anzahl(), nullptr, ziel, Darstellung{2.0, 1.0});
    QVERIFY2(faktor >= 1.0 && faktor <= 2.0, qPrintable(QString::number(faktor)));
  }

  // A new ratio or zoom replays the whole picture at the next show, even with nothing new in it.
  void neue_darstellung_spielt_neu() {
    const QSize g(W + 1, H + 1);
    Bild b(W, H);
    Leinwand l(b);
    weisse_seite(b);
    figur(b, 0);
    figur(b, 1);
    l.nachziehen(g);
    l.verhaeltnis_setzen(2.0);
    l.nachziehen(g);
    QCOMPARE(l.bild(), soll(b, 2 * g, Darstellung{1.0, 2.0}));
    l.zoom_setzen(1.5);
    l.nachziehen(g);
    QCOMPARE(l.bild(), soll(b, 2 * g, Darstellung{1.5, 2.0}));
  }

  // The cover picture lies over the picture at every show and under the XOR layer; without it the
  // canvas is the picture alone again.
  void deckbild() {
    const QSize g(W + 1, H + 1);
    Bild b(W, H), oben(W, H), c(W, H);
    Leinwand l(b);
    l.verhaeltnis_setzen(2.0);
    weisse_seite(b);
    figur(b, 1);
    {
      Aufzeichnung a(oben);
      a.text(5, 5, QStringLiteral("Angebot"));
    }
    l.deckbild_setzen(&oben);
    l.nachziehen(g);
    QCOMPARE(l.bild(), soll(b, oben, 2 * g, Darstellung{1.0, 2.0}));
    figur(b, 2);  // a figure recorded after: incremental below, the cover on top again
    l.nachziehen(g);
    const QImage erwartet = soll(b, oben, 2 * g, Darstellung{1.0, 2.0});
    QCOMPARE(l.bild(), erwartet);
    cursor(c, 60);
    l.ueberlagern(c);
    QVERIFY(l.bild() != erwartet);
    l.ueberlagern(c);
    QCOMPARE(l.bild(), erwartet);
    l.deckbild_setzen(nullptr);
    l.nachziehen(g);
    QCOMPARE(l.bild(), soll(b, 2 * g, Darstellung{1.0, 2.0}));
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

  // The XOR line at device resolution: at ratio 2 it covers the two device columns of its picture column
  // and no other, drawn twice it restores every device pixel, also over the presentation rendering.
  void xor_schicht_data() {
    QTest::addColumn<double>("verhaeltnis");
    QTest::addColumn<double>("zoom");
    QTest::newRow("ratio 1") << 1.0 << 1.0;
    QTest::newRow("ratio 2") << 2.0 << 1.0;
    QTest::newRow("ratio 2, presentation 200 %") << 2.0 << 2.0;
  }
  void xor_schicht() {
    QFETCH(double, verhaeltnis);
    QFETCH(double, zoom);
    const int v = int(verhaeltnis);
    Bild b(W, H), c(W, H);
    Leinwand l(b);
    l.verhaeltnis_setzen(verhaeltnis);
    l.zoom_setzen(zoom);
    weisse_seite(b);
    figur(b, 0);
    figur(b, 1);
    l.nachziehen(QSize(W + 1, H + 1));
    const QImage ohne = l.bild().copy();
    cursor(c, 50);
    l.ueberlagern(c);
    for (int x = 50 * v - 1; x <= 50 * v + v; ++x) {
      const bool auf_linie = x >= 50 * v && x < 50 * v + v;
      QCOMPARE(l.bild().pixel(x, 5 * v), auf_linie ? qRgb(255, 255, 0) : qRgb(255, 255, 255));  // blue XOR white
    }
    l.ueberlagern(c);
    QCOMPARE(l.bild(), ohne);  // the same line twice restores the pixels
    l.ueberlagern(c);
    l.nachziehen(QSize(W + 1, H + 1));  // nothing new: the layer goes all the same
    QCOMPARE(l.bild(), ohne);
  }

  // XOR lines taller than a band, slanted, at any ratio, and more of them than the base image takes: the
  // canvas shows the same pixels as the lines replayed straight over the picture. An image handed out
  // before keeps its pixels, the lines drawn again restore every pixel, and the next show takes them off.
  void xor_linien_wie_direkt_data() {
    QTest::addColumn<double>("verhaeltnis");
    QTest::addColumn<int>("striche");
    QTest::newRow("ratio 1") << 1.0 << 3;
    QTest::newRow("ratio 1.5") << 1.5 << 3;
    QTest::newRow("ratio 2") << 2.0 << 3;
    QTest::newRow("ratio 3") << 3.0 << 3;
    QTest::newRow("more lines than the base image takes") << 1.0 << 45;
    QTest::newRow("ratio 2, more lines than the base image takes") << 2.0 << 45;
  }
  void xor_linien_wie_direkt() {
    QFETCH(double, verhaeltnis);
    QFETCH(int, striche);
    const QSize g(2 * W + 1, 3 * H + 1);
    const QSize pixel(qCeil(g.width() * verhaeltnis), qCeil(g.height() * verhaeltnis));
    Bild b(W, H);
    Leinwand l(b);
    l.verhaeltnis_setzen(verhaeltnis);
    weisse_seite(b);
    figur(b, 0);
    figur(b, 2);
    l.nachziehen(g);
    const QImage ohne = soll(b, pixel, Darstellung{1.0, verhaeltnis});
    QCOMPARE(l.bild(), ohne);
    const QImage vorher = l.bild();
    std::vector<Bild> linien;
    QImage erwartet = ohne;
    erwartet.setDevicePixelRatio(1.0);
    for (int i = 0; i < striche; ++i) {
      linien.emplace_back(W, H);
      Aufzeichnung a(linien.back(), true);
      a.stift_farbe(i % 2 ? farbe::blau : farbe::gelb);
      a.stift_modus(Stiftmodus::xor_modus);
      a.bewege(7 + i, 0);
      a.linie(7 + i, H);  // upright, through every band
      a.bewege(0, 3 + i % 90);
      a.linie(W, 3 + i % 90);
      a.bewege(5, 2);
      a.linie(W - 9 + i % 5, H - 1);  // steep
      a.bewege(0, H - 3);
      a.linie(W - 1, 11 + i % 7);  // flat
    }
    for (const Bild& c : linien) {
      l.ueberlagern(c);
      erwartet = mit_xor(erwartet, c);
    }
    erwartet.setDevicePixelRatio(verhaeltnis);
    QCOMPARE(l.bild(), erwartet);
    QCOMPARE(vorher, ohne);
    for (const Bild& c : linien) l.ueberlagern(c);
    QCOMPARE(l.bild(), ohne);
    for (const Bild& c : linien) l.ueberlagern(c);
    figur(b, 3);
    l.nachziehen(g);
    QCOMPARE(l.bild(), soll(b, pixel, Darstellung{1.0, verhaeltnis}));
    l.ueberlagern(linien.front());
    l.strecken(2 * g);  // stretched without the layer
    const QSize gestreckt(qCeil(2 * g.width() * verhaeltnis), qCeil(2 * g.height() * verhaeltnis));
    QCOMPARE(l.anzeige(), soll(b, pixel, Darstellung{1.0, verhaeltnis}).scaled(gestreckt));
  }

  // A picture over the canvas that does not go away when drawn once more (a copying pen) still goes with
  // the next show.
  void ueberlagert_ohne_xor_geht_mit_der_naechsten_show() {
    const QSize g(W + 1, H + 1);
    Bild b(W, H), c(W, H);
    Leinwand l(b);
    weisse_seite(b);
    figur(b, 1);
    l.nachziehen(g);
    const QImage ohne = l.bild().copy();
    {
      Aufzeichnung a(c, true);
      a.stift_farbe(farbe::rot);
      a.bewege(30, 0);
      a.linie(30, H);
    }
    l.ueberlagern(c);
    l.ueberlagern(c);
    QVERIFY(l.bild() != ohne);
    l.nachziehen(g);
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

  // Leaving out the figures drawn again later changes no pixel, whatever lies between the drawings.
  void wiederholte_ausgelassen_data() {
    QTest::addColumn<QSize>("groesse");
    QTest::addColumn<double>("zoom");
    QTest::newRow("pixel for pixel") << QSize(W + 1, H + 1) << 1.0;
    QTest::newRow("stretched") << QSize(3 * W, 2 * H) << 1.0;
    QTest::newRow("presentation, antialiased") << QSize(3 * W, 2 * H) << 1.5;
  }
  void wiederholte_ausgelassen() {
    QFETCH(QSize, groesse);
    QFETCH(double, zoom);
    Bild b(W, H);
    weisse_seite(b);
    for (int runde = 0; runde < 5; ++runde) {
      ueberdeckungen(b, runde);
      figur(b, runde % 3);
      figur(b, 2);
    }
    Leinwand l(b);
    l.zoom_setzen(zoom);
    l.neu_abspielen(groesse);
    QCOMPARE(l.bild(), soll(b, groesse, Darstellung{zoom, 1.0}));
  }

  // A new size shows the last image stretched at once; the exact replay waits until bild() is called.
  // Cursor lines laid meanwhile stay until a show covers them, as without the stretch; figures recorded but
  // not shown stay off, a show brings its figures.
  void gestreckt_bis_genau() {
    const QSize g(W + 1, H + 1), gross(2 * W, 3 * H);
    Bild b(W, H), c(W, H);
    Leinwand l(b);
    weisse_seite(b);
    for (int i = 0; i < 3; ++i) figur(b, i);
    l.nachziehen(g);
    const QImage vorher = l.bild().copy();
    l.strecken(gross);
    QVERIFY(l.gestreckt());
    QCOMPARE(l.anzeige(), vorher.scaled(gross));
    cursor(c, 30);
    l.ueberlagern(c);
    QVERIFY(l.gestreckt());  // a cursor line does not bring the replay in
    QCOMPARE(l.anzeige(), mit_xor(vorher.scaled(gross), c));
    figur(b, 4);
    l.nachziehen(gross);
    QVERIFY(l.gestreckt());
    QCOMPARE(l.anzeige(), vorher.scaled(gross));
    figur(b, 5);  // recorded, not shown
    Bild gezeigt(W, H);
    weisse_seite(gezeigt);
    for (int i : {0, 1, 2, 4}) figur(gezeigt, i);
    const QImage erwartet = rendern(gezeigt, gross.width(), gross.height());
    QVERIFY(erwartet != rendern(b, gross.width(), gross.height()));
    QCOMPARE(l.bild(), erwartet);
    QVERIFY(!l.gestreckt());
    QCOMPARE(l.anzeige(), erwartet);
  }

  // Nothing replayed yet: nothing to stretch, and the first look replays at once.
  void strecken_ohne_bild_spielt_beim_ansehen() {
    Bild b(W, H);
    Leinwand l(b);
    weisse_seite(b);
    figur(b, 1);
    l.strecken(QSize(W + 1, H + 1));
    QVERIFY(!l.gestreckt());
    QCOMPARE(l.anzeige(), rendern(b, W + 1, H + 1));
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
