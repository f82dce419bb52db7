// The picture's texts are laid out from the font's own advances without shaping them, as a metafile
// reader adds the advances up: for the characters a picture holds, measured and drawn exactly as the same
// font shaped by Qt measures and draws them.
#include <QFontMetrics>
#include <QPainter>
#include <QtTest>

#include "platform/bild.h"
#include "testlauf.h"
#include "tests/platform/figuren.h"

using namespace kalvo;
using namespace figurentest;

namespace {

// Letters, digits and signs of German texts and numbers, and the Latin-1 letters a lesson may bring.
QString zeichenvorrat() {
  QString z = QStringLiteral(" !\"%&'()*+,-./:;<=>?[]_€§°±²³µ·×÷–„“");
  for (QChar c = u'0'; c <= u'9'; c = QChar(c.unicode() + 1)) z += c;
  for (QChar c = u'A'; c <= u'Z'; c = QChar(c.unicode() + 1)) z += c;
  for (QChar c = u'a'; c <= u'z'; c = QChar(c.unicode() + 1)) z += c;
  for (char16_t c = 0xC0; c <= 0xFF; ++c) z += QChar(c);
  return z;
}

}  // namespace

class BildTextTest : public QObject {
  Q_OBJECT
 private slots:
  void wie_geformt_data() {
    QTest::addColumn<int>("hoehe");
    QTest::addColumn<bool>("fett");
    for (int h : {11, 14, 19, 26})
      for (bool f : {false, true}) QTest::addRow("%d px%s", h, f ? " fett" : "") << h << f;
  }
  void wie_geformt() {
    QFETCH(int, hoehe);
    QFETCH(bool, fett);
    QFont geformt(QStringLiteral("Arial"));
    geformt.setPixelSize(hoehe);
    geformt.setBold(fett);
    geformt.setKerning(false);
    const QFontMetrics metrik(geformt);

    // Every pair of characters, one line for each first one; and words in which a font joins or moves letters.
    const QString vorrat = zeichenvorrat();
    QStringList zeilen{QStringLiteral("fi fl ff ffi ffl ft fj"), QStringLiteral("AV AW Te To Tr Ty Wa Yo LT P."),
                       QStringLiteral("Gleichgewichtspreis = 0.7500"),
                       QStringLiteral("Höchstpreis, Überschuß −12,5 %")};
    for (QChar a : vorrat) {
      QString zeile;
      for (QChar b : vorrat) zeile += QString(a) + b + QLatin1Char(' ');
      zeilen << zeile;
    }

    Bild b(1, 1, Grundschrift{QStringLiteral("Arial"), hoehe, farbe::schwarz});
    {
      Aufzeichnung a(b);
      a.schrift_fett(fett);
      for (const QString& z : std::as_const(zeilen)) QCOMPARE(a.text_breite(z), metrik.horizontalAdvance(z));
      QCOMPARE(a.text_hoehe(), metrik.height());
    }

    // Drawn: the first lines and a few of the pairs, each at its top left corner.
    const QStringList gezeigt = zeilen.mid(0, 12);
    int breite = 0;
    for (const QString& z : gezeigt) breite = std::max(breite, metrik.horizontalAdvance(z));
    const int zeilenhoehe = metrik.height() + 2;
    Bild seite(breite + 8, zeilenhoehe * int(gezeigt.size()) + 8,
               Grundschrift{QStringLiteral("Arial"), hoehe, farbe::schwarz});
    weisse_seite(seite);
    const QImage leer = rendern(seite, seite.breite() + 1, seite.hoehe() + 1);
    {
      Aufzeichnung a(seite);
      a.schrift_fett(fett);
      for (int i = 0; i < gezeigt.size(); ++i) a.text(3, 3 + i * zeilenhoehe, gezeigt[i]);
    }
    QImage erwartet = leer;
    {
      QPainter maler(&erwartet);
      maler.setFont(geformt);
      maler.setPen(Qt::black);
      for (int i = 0; i < gezeigt.size(); ++i)
        maler.drawText(QPoint(3, 3 + i * zeilenhoehe + metrik.ascent()), gezeigt[i]);
    }
    const QImage gespielt = rendern(seite, seite.breite() + 1, seite.hoehe() + 1);
    QVERIFY(gespielt != leer);
    QVERIFY(gespielt == erwartet);
  }
};

KALVO_TEST(BildTextTest)
#include "bildtext_test.moc"
