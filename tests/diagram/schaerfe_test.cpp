// The diagram window at the screen's device pixel ratio: the canvas holds the screen's pixels, the
// picture is replayed at that resolution, the XOR line is exact there, and mouse readout and clicks
// still work in logical pixels. ctest runs this class once more at scale factors 1.5 and 2.
#include <QApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QLabel>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QtMath>

#include "hilfen.h"
#include "testlauf.h"

using namespace kalvo;
using namespace diagrammtest;

namespace {

void standarddiagramm() {
  grafik_loeschen();
  achsen_zeichnen();
  p_achse_beschriften();
  x_achse_beschriften();
  gitter_zeichnen();
  angebotskurve();
  nachfragekurve();
}

// What the canvas must hold: the picture replayed at the ratio's pixels, carrying the ratio.
QImage soll(QSize pixel, qreal v) {
  QImage bild = rendern(grafik, pixel.width(), pixel.height(), Darstellung{1.0, v});
  bild.setDevicePixelRatio(v);
  return bild;
}

// Device columns that are blue from top to bottom (the XOR cursor line on white).
QList<int> blaue_spalten(const QImage& bild) {
  QList<int> s;
  for (int x = 0; x < bild.width(); ++x) {
    int blau = 0;
    for (int y = 0; y < bild.height(); ++y) blau += bild.pixel(x, y) == qRgb(0, 0, 255);
    if (blau > bild.height() * 9 / 10) s << x;
  }
  return s;
}

}  // namespace

class SchaerfeTest : public QObject {
  Q_OBJECT
 private slots:
  void leinwand_in_geraetepixeln() {
    Umgebung u(600, 640);
    standarddiagramm();
    grafik_zeigen();
    const qreal v = u.fenster->devicePixelRatioF();
    QCOMPARE(v, QGuiApplication::primaryScreen()->devicePixelRatio());
    const QImage& bild = u.fenster->leinwand();
    QCOMPARE(bild.devicePixelRatio(), v);
    const QSize pixel(qCeil(600 * v), qCeil(620 * v));
    QCOMPARE(bild.size(), pixel);
    QCOMPARE(bild, soll(pixel, v));
  }

  // After more figures, the incremental canvas equals a full replay, pixel for pixel.
  void schrittweise_gleich_voll() {
    Umgebung u(600, 640);
    standarddiagramm();
    grafik_zeigen();
    markierung_zeichnen(0.375L, 0.75L);
    dreieck_schraffieren(Punkt{0, 1.5L}, Punkt{0, 0.75L}, Punkt{0.375L, 0.75L}, farbe::blau);
    rechteck_schraffieren(farbe::aqua, 0, 1, 0.25L, 0.5L);
    grafik_zeigen();
    const QImage schrittweise = u.fenster->leinwand();
    u.fenster->FormPaint();
    QCOMPARE(u.fenster->leinwand(), schrittweise);
    QCOMPARE(schrittweise, soll(schrittweise.size(), u.fenster->devicePixelRatioF()));
  }

  // The readout of the example with a 600 x 640 client area, at every ratio: the same model values under
  // the same logical point. The events are sent with that point as the window system delivers it
  // (QTest's own conversion of a window at a fractional device position is off by a pixel at 1.5).
  void ablesung_und_klick_logisch() {
    Umgebung u(600, 640);
    x_stellen = p_stellen = 1;
    const QPointF punkt(280, 390), global = u.fenster->mapToGlobal(punkt);
    QMouseEvent bewegt(QEvent::MouseMove, punkt, global, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(u.fenster.get(), &bewegt);
    QCOMPARE(u.fenster->Statuszeile->text(), QStringLiteral("Menge = 0.400    Preis= 0.750"));
    QSignalSpy gedrueckt(u.fenster.get(), &TDiagramm::mausgedrueckt);
    QMouseEvent gedrueckt_ereignis(QEvent::MouseButtonPress, punkt, global, Qt::LeftButton, Qt::LeftButton,
                                   Qt::NoModifier);
    QApplication::sendEvent(u.fenster.get(), &gedrueckt_ereignis);
    QCOMPARE(gedrueckt.size(), 1);
    QCOMPARE(gedrueckt[0][1].toInt(), 280);
    QCOMPARE(gedrueckt[0][2].toInt(), 390);
  }

  // The cursor line covers the device columns of its picture column at the ratio (as wide as a line of
  // the picture), and the next one takes it off again, restoring every device pixel.
  void cursorlinie_in_geraetepixeln() {
    Umgebung u;  // the canvas shows the picture pixel for pixel in logical pixels
    grafik_zeigen();
    const qreal v = u.fenster->devicePixelRatioF();
    const QImage weiss = u.fenster->leinwand().copy();
    cursor_x = vorgabe::kein_cursor;
    cursor_linie(0.2L);  // picture column 180
    const QList<int> erste = blaue_spalten(u.fenster->leinwand());
    QCOMPARE(erste.size(), qMax(1, qRound(v)));
    QVERIFY(qAbs(erste.first() - 180 * v) <= 1);
    cursor_linie(0.6L);  // picture column 380; the line at 180 goes
    const QList<int> zweite = blaue_spalten(u.fenster->leinwand());
    QCOMPARE(zweite.size(), erste.size());
    QVERIFY(qAbs(zweite.first() - 380 * v) <= 1);
    const QImage& jetzt = u.fenster->leinwand();
    for (int x = erste.first() - 2; x <= erste.last() + 2; ++x)
      for (int y = 0; y < jetzt.height(); y += 7) QCOMPARE(jetzt.pixel(x, y), weiss.pixel(x, y));
  }

  // The recorded picture, and so its metafiles and clipboard data, does not depend on the screen's ratio:
  // positions in the picture's own pixels, font sizes from the logical 96 pixels per inch.
  void bild_ohne_verhaeltnis() {
    Umgebung u(600, 640);
    standarddiagramm();
    grafik_zeigen();
    QCOMPARE(bildschirm_ppi(), 96);
    const Auswertung w = auswerten(grafik);
    QCOMPARE(w.linien.front().von, QPoint(80, 540));
    QCOMPARE(w.texte.front().stand.pixelhoehe, 19);  // the scale numbers' 14 points
  }
};

KALVO_TEST(SchaerfeTest)
#include "schaerfe_test.moc"
