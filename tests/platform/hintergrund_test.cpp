// The canvas's replay off the user-interface thread: what it swaps in equals the replay on the thread
// pixel for pixel, a stale one is never shown, and figures recorded while it runs are not lost.
#include <QtTest>
#include <chrono>
#include <memory>
#include <thread>

#include "platform/bild.h"
#include "platform/leinwand.h"
#include "testlauf.h"
#include "tests/platform/figuren.h"

using namespace kalvo;
using namespace figurentest;

namespace {

constexpr int W = 120, H = 100;

// Hatched triangles no two alike, so that none is left out and a replay takes a while.
void dreiecke(Bild& b, int anzahl) {
  for (int i = 0; i < anzahl; ++i) {
    Aufzeichnung a(b);
    a.stift_farbe(i % 2 ? farbe::aqua : farbe::gruen);
    a.pinsel_farbe(i % 2 ? farbe::aqua : farbe::gruen);
    a.pinsel_stil(Pinselstil::rueckwaerts_diagonal);
    a.polygon({QPoint(0, i % 100), QPoint(i % W, i % 100), QPoint(0, (3 * i) % H)});
  }
}

// A canvas that replays off the thread and counts what it reports.
struct Hintergrundleinwand {
  explicit Hintergrundleinwand(const Bild& b) : leinwand(b) {
    leinwand.im_hintergrund_abspielen([this] { ++gemeldet; });
  }
  Leinwand leinwand;
  int gemeldet = 0;
};

// The same steps on a canvas that replays on the thread: the small image, stretched to the size, a
// cursor line laid over it, the exact replay.
QImage auf_dem_faden(const Bild& b, QSize groesse, qreal verhaeltnis, double zoom, const Bild* deckbild,
                     const Bild* xor_bild) {
  Leinwand l(b);
  l.verhaeltnis_setzen(verhaeltnis);
  l.zoom_setzen(zoom);
  l.deckbild_setzen(deckbild);
  l.nachziehen(QSize(b.breite() + 1, b.hoehe() + 1));
  l.strecken(groesse);
  if (xor_bild != nullptr) l.ueberlagern(*xor_bild);
  return l.bild().copy();
}

// Texts of many sizes drawn on this thread, as the windows draw theirs before the canvas replays: the
// font's face then was last used at other sizes than on the replay's own thread.
void andere_schriftgroessen() {
  QImage bild(200, 60, QImage::Format_RGB32);
  QPainter maler(&bild);
  for (int groesse = 6; groesse <= 48; ++groesse) {
    QFont schrift(QStringLiteral("Arial"));
    schrift.setPixelSize(groesse);
    schrift.setBold(groesse % 2 == 0);
    maler.setFont(schrift);
    maler.drawText(QPoint(0, 50), QStringLiteral("0123456789. Angebot Preis"));
  }
}

// The whole picture replayed afresh.
QImage soll(const Bild& b, QSize groesse, qreal verhaeltnis, double zoom, const Bild* deckbild) {
  Leinwand l(b);
  l.verhaeltnis_setzen(verhaeltnis);
  l.zoom_setzen(zoom);
  l.deckbild_setzen(deckbild);
  l.neu_abspielen(groesse);
  return l.bild().copy();
}

}  // namespace

class HintergrundTest : public QObject {
  Q_OBJECT
 private slots:
  // Mixed figures (pens of several widths and styles, hatches, texts, XOR lines), at each ratio and in
  // the presentation, with a cover picture and a cursor line laid while the replay runs.
  void wie_auf_dem_faden_data() {
    QTest::addColumn<QSize>("groesse");
    QTest::addColumn<double>("verhaeltnis");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<bool>("mit_deckbild");
    QTest::newRow("ratio 1") << QSize(3 * W, 2 * H) << 1.0 << 1.0 << false;
    QTest::newRow("ratio 1, pixel for pixel") << QSize(W + 1, H + 1) << 1.0 << 1.0 << false;
    QTest::newRow("ratio 1.5, odd size") << QSize(177, 159) << 1.5 << 1.0 << false;
    QTest::newRow("ratio 2") << QSize(2 * W, 2 * H) << 2.0 << 1.0 << false;
    QTest::newRow("ratio 3, large text") << QSize(3 * W, 3 * H) << 3.0 << 1.0 << false;
    QTest::newRow("cover picture") << QSize(3 * W, 2 * H) << 1.0 << 1.0 << true;
    QTest::newRow("presentation 125 %") << QSize(3 * W, 2 * H) << 1.0 << 1.25 << false;
    QTest::newRow("presentation 150 %") << QSize(3 * W, 3 * H) << 1.0 << 1.5 << false;
    QTest::newRow("presentation 150 %, cover picture") << QSize(3 * W, 2 * H) << 1.0 << 1.5 << true;
    QTest::newRow("presentation 200 %, ratio 2, cover picture") << QSize(2 * W, 2 * H) << 2.0 << 2.0 << true;
    QTest::newRow("presentation 120 %, ratio 1.5") << QSize(2 * W, 2 * H) << 1.5 << 1.2 << true;
    QTest::newRow("presentation 150 %, ratio 2, large text") << QSize(5 * W, 4 * H) << 2.0 << 1.5 << true;
  }
  void wie_auf_dem_faden() {
    QFETCH(QSize, groesse);
    QFETCH(double, verhaeltnis);
    QFETCH(double, zoom);
    QFETCH(bool, mit_deckbild);
    Bild b(W, H), c(W, H), deck(W, H);
    weisse_seite(b);
    for (int i = 0; i < 16; ++i) figur(b, i);
    dreiecke(b, 300);  // long enough to be handed to the thread
    // Still open when the replay is swapped in: what it draws after relies on the pen the replay left.
    auto offen = std::make_unique<Aufzeichnung>(b);
    offen->stift_farbe(farbe::rot);
    offen->stift_breite(3);
    offen->bewege(5, 5);
    offen->linie(100, 80);
    {
      Aufzeichnung a(deck);
      a.schrift_groesse(10);
      a.text(60, 70, QStringLiteral("Angebot"));
    }
    const Bild* deckbild = mit_deckbild ? &deck : nullptr;
    Hintergrundleinwand h(b);
    Leinwand& l = h.leinwand;
    l.verhaeltnis_setzen(verhaeltnis);
    l.zoom_setzen(zoom);
    l.deckbild_setzen(deckbild);
    l.nachziehen(QSize(W + 1, H + 1));
    l.strecken(groesse);
    QVERIFY(l.gestreckt());
    cursor(c, 40);
    l.ueberlagern(c);
    andere_schriftgroessen();
    const QImage erwartet = auf_dem_faden(b, groesse, verhaeltnis, zoom, deckbild, &c);
    QVERIFY(l.im_hintergrund());
    QTRY_COMPARE(h.gemeldet, 1);
    QVERIFY(!l.gestreckt());
    QVERIFY(!l.im_hintergrund());
    QCOMPARE(l.anzeige(), erwartet);
    QCOMPARE(l.anzeige().devicePixelRatio(), verhaeltnis);
    QCOMPARE(l.bild(), erwartet);
    // shows go on from the swapped-in state, one figure at a time, and cover the cursor line
    offen->linie(10, 90);
    l.nachziehen(groesse);
    QCOMPARE(l.bild(), soll(b, groesse, verhaeltnis, zoom, deckbild));
    figur(b, 3);
    l.nachziehen(groesse);
    QCOMPARE(l.bild(), soll(b, groesse, verhaeltnis, zoom, deckbild));
    QTest::qWait(10);
    QCOMPARE(h.gemeldet, 1);
  }

  // A replay that a newer size has made stale is not shown even when it is complete: the stretched image
  // stays until the newest one is in, and that is reported once.
  void veraltet_nie_gezeigt() {
    Bild b(W, H);
    weisse_seite(b);
    dreiecke(b, 3000);
    Hintergrundleinwand h(b);
    Leinwand& l = h.leinwand;
    const QSize klein(W + 1, H + 1), mittel(2 * W, 2 * H), gross(12 * W, 12 * H);
    l.nachziehen(klein);
    l.strecken(mittel);
    // Long enough for the small replay to be complete and reported, events not yet delivered.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    l.strecken(gross);
    const QImage gestreckt = l.anzeige().copy();
    QCoreApplication::processEvents();  // delivers the stale report
    QCOMPARE(h.gemeldet, 0);
    QVERIFY(l.gestreckt());
    QCOMPARE(l.anzeige(), gestreckt);
    QTRY_COMPARE_WITH_TIMEOUT(h.gemeldet, 1, 30000);
    QCOMPARE(l.anzeige(), soll(b, gross, 1, 1, nullptr));
    QTest::qWait(20);
    QCOMPARE(h.gemeldet, 1);
  }

  // Figures recorded and shown while the replay runs, and a picture started anew, appear after the swap.
  void waehrenddessen_aufgezeichnet_data() {
    QTest::addColumn<bool>("neu_begonnen");
    QTest::newRow("figures recorded") << false;
    QTest::newRow("picture started anew") << true;
  }
  void waehrenddessen_aufgezeichnet() {
    QFETCH(bool, neu_begonnen);
    Bild b(W, H), gezeigt(W, H);
    for (Bild* p : {&b, &gezeigt}) {
      weisse_seite(*p);
      dreiecke(*p, 400);
    }
    Hintergrundleinwand h(b);
    Leinwand& l = h.leinwand;
    const QSize g(3 * W, 3 * H);
    l.nachziehen(QSize(W + 1, H + 1));
    l.strecken(g);
    for (Bild* p : {&b, &gezeigt}) {
      if (neu_begonnen) weisse_seite(*p);
      for (int i = 0; i < 8; ++i) figur(*p, i);
    }
    l.nachziehen(g);
    QVERIFY(l.gestreckt());
    figur(b, 9);  // recorded, not shown
    QTRY_COMPARE(h.gemeldet, 1);
    QVERIFY(!l.gestreckt());
    QCOMPARE(l.anzeige(), soll(gezeigt, g, 1, 1, nullptr));
    l.nachziehen(g);
    QCOMPARE(l.bild(), soll(b, g, 1, 1, nullptr));
  }

  // A show while the exact replay is pending covers the cursor lines laid over the stretch, as any show
  // does: they are off the stretched image at once and not laid again over the exact one (leaving the
  // elasticity page right after a resize left its cursor line on the diagram).
  void zeigen_deckt_die_cursorlinie_data() {
    QTest::addColumn<bool>("im_hintergrund");
    QTest::newRow("off the thread") << true;
    QTest::newRow("put off until looked at") << false;
  }
  void zeigen_deckt_die_cursorlinie() {
    QFETCH(bool, im_hintergrund);
    Bild b(W, H), c(W, H);
    weisse_seite(b);
    for (int i = 0; i < 8; ++i) figur(b, i);
    dreiecke(b, 400);
    Hintergrundleinwand h(b);
    Leinwand ohne(b);
    Leinwand& l = im_hintergrund ? h.leinwand : ohne;
    const QSize g(3 * W, 3 * H);
    l.nachziehen(QSize(W + 1, H + 1));
    l.strecken(g);
    const QImage gestreckt = l.anzeige().copy();
    cursor(c, 40);
    l.ueberlagern(c);
    QVERIFY(l.anzeige() != gestreckt);
    l.nachziehen(g);
    QVERIFY(l.gestreckt());
    QCOMPARE(l.anzeige(), gestreckt);
    if (im_hintergrund) {
      QTRY_COMPARE(h.gemeldet, 1);
      QCOMPARE(l.anzeige(), soll(b, g, 1, 1, nullptr));
    }
    QCOMPARE(l.bild(), soll(b, g, 1, 1, nullptr));
  }

  // Who needs the exact pixels at once gets them from the replay running, which then reports nothing.
  void bild_wartet() {
    Bild b(W, H);
    weisse_seite(b);
    dreiecke(b, 400);
    Hintergrundleinwand h(b);
    Leinwand& l = h.leinwand;
    l.nachziehen(QSize(W + 1, H + 1));
    l.strecken(QSize(4 * W, 4 * H));
    QCOMPARE(l.bild(), soll(b, QSize(4 * W, 4 * H), 1, 1, nullptr));
    QVERIFY(!l.im_hintergrund());
    QTest::qWait(20);
    QCOMPARE(h.gemeldet, 0);
  }

  // A refresh of a short picture (the default diagram) replays it at once on this thread: no stretch to
  // show, no hand-off to wait for, nothing reported. A new size (a drag of the edge) still stretches it.
  void kurzes_bild_sofort_aufgefrischt() {
    Bild b(W, H), c(W, H);
    weisse_seite(b);
    for (int i = 0; i < 16; ++i) figur(b, i);
    Hintergrundleinwand h(b);
    Leinwand& l = h.leinwand;
    const QSize g(3 * W, 2 * H);
    l.nachziehen(g);
    cursor(c, 40);
    l.ueberlagern(c);
    l.auffrischen(g);
    QVERIFY(!l.gestreckt());
    QVERIFY(!l.im_hintergrund());
    QCOMPARE(l.anzeige(), soll(b, g, 1, 1, nullptr));
    l.strecken(2 * g);
    QVERIFY(l.gestreckt());
    QTRY_COMPARE(h.gemeldet, 1);
    QCOMPARE(l.anzeige(), soll(b, 2 * g, 1, 1, nullptr));
  }

  // Replays still running when the canvas goes are stopped with it.
  void abbau_waehrend_der_wiedergabe() {
    Bild b(W, H);
    weisse_seite(b);
    dreiecke(b, 3000);
    for (int i = 0; i < 3; ++i) {
      Hintergrundleinwand h(b);
      h.leinwand.nachziehen(QSize(W + 1, H + 1));
      h.leinwand.strecken(QSize(10 * W, 10 * H));
      QVERIFY(h.leinwand.im_hintergrund());
    }
    QCoreApplication::processEvents();
  }
};

KALVO_TEST(HintergrundTest)
#include "hintergrund_test.moc"
