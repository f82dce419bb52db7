// The picture: recording, replay semantics checked on rendered pixels, incremental replay.
#include <QtTest>
#include <limits>

#include "platform/bild.h"
#include "platform/metadatei.h"
#include "testlauf.h"
#include "tests/platform/figuren.h"

using namespace kalvo;
using namespace figurentest;

namespace {

constexpr int W = 120, H = 100;  // a small picture; rendered at W+1 x H+1 it lands pixel for pixel

// Takes red from the low byte and blue from the third, the reverse of a QRgb, so 0x0000FF becomes
// qRgb(255, 0, 0). qRgb sets alpha to 255, which lets the result compare equal to what
// QImage::pixel returns for an opaque image.
QRgb px(Farbe f) { return qRgb(f & 0xFF, (f >> 8) & 0xFF, (f >> 16) & 0xFF); }

// The one extra column and row give a factor of exactly 1, so the tests can use picture
// coordinates as pixel coordinates. They also make column W and row H real pixels that can be
// read.
QImage genau(const Bild& b) { return rendern(b, b.breite() + 1, b.hoehe() + 1); }

// Counts exact colour matches only; a blended edge pixel does not count. Both ends of the range
// are included, as QRect::right() and bottom() name the last column and row: QRect(38, 38, 4, 4)
// covers 38..41. The range must lie inside the image.
int zaehlen(const QImage& img, QRgb farbe, QRect bereich) {
  int n = 0;
  for (int y = bereich.top(); y <= bereich.bottom(); ++y)
    for (int x = bereich.left(); x <= bereich.right(); ++x)
      if (img.pixel(x, y) == farbe) ++n;
  return n;
}

}  // namespace

// Checks mostly the list of recorded operations, by index, so an added or missing state operation
// shifts the indices that follow. Index 0 is the anfang of the first recording, and state
// operations stand directly before the drawing call that first needs them.
class BildAufzeichnungTest : public QObject {
  Q_OBJECT
 private slots:
  void zustand_wird_nur_bei_aenderung_und_je_aufzeichnung_neu_geschrieben() {
    Bild b(W, H);
    {
      Aufzeichnung a(b);
      a.stift_farbe(farbe::rot);
      a.stift_breite(3);
      a.bewege(1, 2);
      a.linie(10, 2);
      a.linie(10, 20);  // same pen: no second pen operation, no move
    }
    {
      Aufzeichnung a(b);  // starts again from the default pen and (0, 0)
      a.linie(5, 5);
    }
    using A = Bild::Operation::Art;
    std::vector<A> arten;
    for (std::size_t i = 0; i < b.anzahl(); ++i) arten.push_back(b.operation(i).art);
    // The colour and width setters collapse into one stift operation. After the second anfang,
    // neither a stift nor a bewege is needed, because the line uses the default pen and starts at
    // the default position.
    const std::vector<A> erwartet{A::anfang, A::stift, A::bewege, A::linie, A::linie, A::anfang, A::linie};
    QCOMPARE(arten, erwartet);
    const auto stift = b.operation(1);
    QCOMPARE(stift.farbe, farbe::rot);
    QCOMPARE(stift.breite, 3);
    QCOMPARE(b.operation(2).x1, 1);
    QCOMPARE(b.operation(2).y1, 2);

    const QImage img = genau(b);
    QCOMPARE(img.pixel(5, 2), px(farbe::rot));
    // the second recording's line from (0,0) is black and 1 pixel wide
    QCOMPARE(img.pixel(2, 2), px(farbe::schwarz));
    // The second line runs over (0, 0)..(4, 4). This pixel is one column beside it and would turn
    // black if the second recording had taken over the pen width 3 from the first.
    QCOMPARE(img.pixel(3, 2), px(farbe::rot));
  }

  void ersetzen_verwirft_den_inhalt_und_aendert_die_generation() {
    Bild b(W, H);
    weisse_seite(b);
    const auto g = b.generation();
    {
      Aufzeichnung a(b);
      a.linie(3, 3);
    }
    QCOMPARE(b.generation(), g);  // appending keeps it
    QVERIFY(b.anzahl() > 2);
    weisse_seite(b);
    // The number of operations alone cannot tell a replaced picture from an extended one, since
    // new content may be shorter, equal or longer. Whoever remembers a position in the list has to
    // compare the generation as well.
    QVERIFY(b.generation() != g);
    QCOMPARE(b.anzahl(), std::size_t{3});  // anfang, stift, rechteck: the brush is white already
    Bild leer(W, H);
    { Aufzeichnung a(leer); }  // a recording that draws nothing adds nothing
    QCOMPARE(leer.anzahl(), std::size_t{0});
  }

  void verschraenkte_aufzeichnungen_behalten_ihren_zustand() {
    // a routine that opens a second recording while its own is still open
    Bild b(W, H);
    weisse_seite(b);
    {
      Aufzeichnung aussen(b);
      aussen.stift_farbe(farbe::rot);
      aussen.bewege(0, 10);
      aussen.linie(50, 10);
      {
        Aufzeichnung innen(b);
        innen.bewege(0, 20);
        innen.linie(50, 20);
      }
      // No setter is called again here, yet the last state in the shared list is that of the inner
      // recording. The outer one must therefore bring back its own red pen, or row 30 would come
      // out black like row 20.
      aussen.bewege(0, 30);
      aussen.linie(50, 30);
    }
    const QImage img = genau(b);
    QCOMPARE(img.pixel(25, 10), px(farbe::rot));
    QCOMPARE(img.pixel(25, 20), px(farbe::schwarz));
    QCOMPARE(img.pixel(25, 30), px(farbe::rot));
  }

  void polygon_und_text_im_dekodierten_blick() {
    Bild b(W, H);
    {
      Aufzeichnung a(b);
      a.polygon({QPoint(1, 2), QPoint(30, 4), QPoint(5, 40)});
      a.schrift_groesse(14);
      a.schrift_fett(true);
      a.schrift_farbe(farbe::rot);
      a.text(7, 8, QStringLiteral("Größe"));
    }
    // The polygon follows anfang directly: with the default pen and brush there is no state to
    // write first.
    const auto poly = b.operation(1);
    QCOMPARE(poly.art, Bild::Operation::Art::polygon);
    QCOMPARE(poly.punkte, (std::vector<QPoint>{QPoint(1, 2), QPoint(30, 4), QPoint(5, 40)}));
    // The three font setters yield a single operation, placed after the polygon because only the
    // text needs it. That puts the text at index 3.
    const auto schrift = b.operation(2);
    QCOMPARE(schrift.art, Bild::Operation::Art::schrift);
    QCOMPARE(schrift.pixelhoehe, 19);  // 14 pt at 96 pixels per inch
    QVERIFY(schrift.fett);
    QCOMPARE(schrift.farbe, farbe::rot);
    QCOMPARE(schrift.schriftname, QStringLiteral("Arial"));
    const auto text = b.operation(3);
    QCOMPARE(text.text, QStringLiteral("Größe"));
    QCOMPARE(text.x1, 7);
    QCOMPARE(text.y1, 8);
  }

  void schriftgroesse_in_pixeln_data() {
    QTest::addColumn<int>("punkte");
    QTest::addColumn<int>("pixel");
    QTest::newRow("14 pt") << 14 << 19;
    QTest::newRow("18 pt") << 18 << 24;
    QTest::newRow("9 pt") << 9 << 12;
  }
  void schriftgroesse_in_pixeln() {
    QFETCH(int, punkte);
    QFETCH(int, pixel);
    Bild b(W, H);
    Aufzeichnung a(b);
    // The expected heights hold only at this resolution, so it is checked first. The height is
    // points * 96 / 72: 18 gives 24 and 9 gives 12, while 14 gives 18.67 and shows that the result
    // is rounded to 19, not cut to 18.
    QCOMPARE(a.ppi(), 96);  // offscreen
    a.schrift_groesse(punkte);
    a.text(0, 0, QStringLiteral("x"));
    // Read while the recording is still open, so operations must be in the picture as soon as the
    // drawing call returns. Index 0 is anfang, index 1 the font and index 2 the text.
    QCOMPARE(b.operation(1).pixelhoehe, pixel);
  }
};

// Draws, renders the whole picture and compares exact colours. A change of rounding, edge
// smoothing or end point handling in the replay therefore shows up here even if it looks the same
// to the eye.
class BildPixelTest : public QObject {
  Q_OBJECT
 private slots:
  // Several lines are run in both directions because the missing pixel changes sides: from 10 to
  // 60 the columns 10..59 are painted, from 60 to 10 the columns 60..11.
  void linie_ohne_endpunkt_data() {
    QTest::addColumn<QPoint>("von");
    QTest::addColumn<QPoint>("nach");
    QTest::addColumn<int>("breite");
    QTest::newRow("rechts") << QPoint(10, 50) << QPoint(60, 50) << 1;
    QTest::newRow("links") << QPoint(60, 50) << QPoint(10, 50) << 1;
    QTest::newRow("runter") << QPoint(40, 10) << QPoint(40, 90) << 1;
    QTest::newRow("hoch") << QPoint(40, 90) << QPoint(40, 10) << 1;
    QTest::newRow("flach rechts hoch") << QPoint(10, 60) << QPoint(100, 31) << 1;
    QTest::newRow("flach links runter") << QPoint(100, 31) << QPoint(10, 60) << 1;
    QTest::newRow("steil links hoch") << QPoint(50, 95) << QPoint(31, 5) << 1;
    QTest::newRow("diagonal") << QPoint(80, 80) << QPoint(20, 20) << 1;
    QTest::newRow("breit rechts") << QPoint(10, 50) << QPoint(60, 50) << 3;
    QTest::newRow("breit links") << QPoint(60, 50) << QPoint(10, 50) << 3;
    QTest::newRow("breit hoch") << QPoint(40, 90) << QPoint(40, 10) << 2;
    QTest::newRow("breit schraeg") << QPoint(100, 31) << QPoint(10, 60) << 3;
    QTest::newRow("breit diagonal") << QPoint(20, 80) << QPoint(80, 20) << 3;
  }
  void linie_ohne_endpunkt() {
    QFETCH(QPoint, von);
    QFETCH(QPoint, nach);
    QFETCH(int, breite);
    Bild b(W, H);
    weisse_seite(b);
    {
      Aufzeichnung a(b);
      a.stift_breite(breite);
      a.bewege(von.x(), von.y());
      a.linie(nach.x(), nach.y());
    }
    const QImage img = genau(b);
    const QRgb s = px(farbe::schwarz);
    QCOMPARE(img.pixel(von), s);
    QVERIFY(img.pixel(nach) != s);
    // The longer axis decides the number of steps: (10, 60) to (100, 31) is 90 across and 29 up,
    // so a thin line has 90 pixels. Wide lines get only a lower bound, two thirds of length times
    // width; 50 steps at width 3 need at least 100 pixels.
    const int laenge = std::max(std::abs(nach.x() - von.x()), std::abs(nach.y() - von.y()));
    if (breite == 1)
      QCOMPARE(zaehlen(img, s, img.rect()), laenge);  // one pixel per step, the end left out
    else
      QVERIFY(zaehlen(img, s, img.rect()) >= laenge * breite * 2 / 3);
  }

  void rechteck_spalten_links_bis_rechts_minus_eins_data() {
    QTest::addColumn<QRect>("ecken");  // (x1, y1) and (x2, y2) as topLeft/bottomRight
    // The two-point constructor of QRect keeps the corners as given, even when the second lies
    // left of or above the first. Normalizing them would take away the very case the rows with
    // swapped corners test.
    QTest::newRow("oben links zuerst") << QRect(QPoint(10, 20), QPoint(30, 50));
    QTest::newRow("unten rechts zuerst") << QRect(QPoint(30, 50), QPoint(10, 20));
    QTest::newRow("gemischt") << QRect(QPoint(30, 20), QPoint(10, 50));
  }
  void rechteck_spalten_links_bis_rechts_minus_eins() {
    QFETCH(QRect, ecken);
    Bild b(W, H);
    weisse_seite(b);
    {
      Aufzeichnung a(b);
      a.stift_farbe(farbe::rot);
      a.pinsel_farbe(farbe::blau);
      a.rechteck(ecken.left(), ecken.top(), ecken.right(), ecken.bottom());
    }
    const QImage img = genau(b);
    // QRect corners are inclusive, so 29 and 49 stand for the right and bottom edges 30 and 50,
    // which are themselves not painted. The result must be the same whichever corner is given
    // first.
    const QRect innen(QPoint(10, 20), QPoint(29, 49));  // columns 10..29, rows 20..49
    const QRgb rot = px(farbe::rot), blau = px(farbe::blau), weiss = px(farbe::weiss);
    // The loop goes five pixels beyond the rectangle on each side, so paint that spills over the
    // edge is found too.
    for (int y = 15; y < 55; ++y)
      for (int x = 5; x < 35; ++x) {
        const QPoint p(x, y);
        const bool rand = innen.contains(p) && (x == 10 || x == 29 || y == 20 || y == 49);
        const QRgb soll = !innen.contains(p) ? weiss : rand ? rot : blau;
        if (img.pixel(p) != soll) QFAIL(qPrintable(QStringLiteral("Pixel %1,%2").arg(x).arg(y)));
      }
  }

  void markierung_ist_vier_mal_vier() {
    Bild b(W, H);
    weisse_seite(b);
    {
      Aufzeichnung a(b);
      a.stift_farbe(farbe::rot);
      a.rechteck(40 - 2, 40 - 2, 40 + 2, 40 + 2);
    }
    const QImage img = genau(b);
    // From 38 to 42 the columns and rows 38..41 are painted, 16 pixels in all. The pen takes the
    // outer ring of 12 and the default white brush the 2 x 2 inside. The second count gives the
    // same 12, so no red lies outside the box.
    QCOMPARE(zaehlen(img, px(farbe::rot), img.rect()), 12);
    QCOMPARE(zaehlen(img, px(farbe::rot), QRect(38, 38, 4, 4)), 12);
  }

  void schraffur_richtung_data() {
    QTest::addColumn<int>("stil");
    QTest::addColumn<int>("schritt_y");  // the next hatch pixel one column right lies at y + schritt_y
    QTest::newRow("vorwaerts faellt") << int(Pinselstil::vorwaerts_diagonal) << 1;
    QTest::newRow("rueckwaerts steigt") << int(Pinselstil::rueckwaerts_diagonal) << -1;
  }
  void schraffur_richtung() {
    QFETCH(int, stil);
    QFETCH(int, schritt_y);
    Bild b(W, H);
    weisse_seite(b);
    {
      Aufzeichnung a(b);
      a.stift_farbe(farbe::gelb);
      a.pinsel_farbe(farbe::gelb);
      // The yellow ground tells gaps that were left alone from gaps filled with some other colour.
      // A white ground could not show a hatch that paints white between its lines.
      a.rechteck(0, 0, W, H);  // the picture under the hatch
      a.stift_farbe(farbe::dunkelgruen);
      a.pinsel_farbe(farbe::dunkelgruen);
      a.pinsel_stil(static_cast<Pinselstil>(stil));
      a.rechteck(10, 10, 90, 90);
    }
    const QImage img = genau(b);
    const QRgb g = px(farbe::dunkelgruen), gelb = px(farbe::gelb);
    int strich = 0, zwischen = 0;
    // The sampled area stays ten pixels away from the rectangle's green border. The neighbours
    // read at x + 1 and y - 1 or y + 1 are then still hatch and never border.
    for (int y = 20; y < 80; ++y)
      for (int x = 20; x < 80; ++x) {
        if (img.pixel(x, y) == g) {
          ++strich;
          // Rows grow downwards, so a step of 1 means a line falling to the right. The opposite
          // neighbour must be yellow, which excludes both the other direction and a solid fill.
          QCOMPARE(img.pixel(x + 1, y + schritt_y), g);
          QCOMPARE(img.pixel(x + 1, y - schritt_y), gelb);
        } else {
          QCOMPARE(img.pixel(x, y), gelb);  // between the lines the picture stays visible
          ++zwischen;
        }
      }
    // The checks on the neighbours run only for green pixels and would pass on an empty hatch.
    // More than 225 of the 3600 sampled pixels must therefore be green, and the yellow ones must
    // outnumber them.
    QVERIFY(strich > 60 * 60 / 16);
    QVERIFY(zwischen > strich);
  }

  void xor_gelb_auf_weiss_gibt_blau_und_zweimal_nichts() {
    Bild b(W, H);
    weisse_seite(b);
    // Each call appends a recording of its own and has to set colour and mode again, because a new
    // recording starts from the defaults. The line covers rows 0..89 of column 50.
    auto cursor = [&] {
      Aufzeichnung a(b);
      a.stift_farbe(farbe::gelb);
      a.stift_modus(Stiftmodus::xor_modus);
      a.bewege(50, 0);
      a.linie(50, 90);
    };
    {
      Aufzeichnung a(b);
      a.bewege(0, 60);
      a.linie(100, 60);  // black: becomes yellow under the XOR line
    }
    const QImage vorher = genau(b);
    cursor();
    const QImage einmal = genau(b);
    // Channel by channel, yellow FFFF00 against white FFFFFF leaves 0000FF, blue; against black it
    // stays yellow. Applying the same value a second time restores what was there before, whatever
    // the ground.
    QCOMPARE(einmal.pixel(50, 30), px(farbe::blau));
    QCOMPARE(einmal.pixel(50, 60), px(farbe::gelb));
    QCOMPARE(einmal.pixel(50, 90), px(farbe::weiss));  // end pixel left out
    cursor();
    QCOMPARE(genau(b), vorher);
    // stretched, the wide XOR line restores as well
    const QImage gestreckt_vorher = rendern(b, 2 * W, 2 * H);
    cursor();
    const QImage gestreckt = rendern(b, 2 * W, 2 * H);
    // 121 picture columns are spread over 240 pixels, a factor of about 1.98. Column 50 thus
    // starts at 99.2 and ends at 101.2, which lands on pixels 99 and 100. Image row 60 shows
    // picture row 30, well clear of the black line.
    QCOMPARE(gestreckt.pixel(100, 60), px(farbe::blau));
    QCOMPARE(gestreckt.pixel(99, 60), px(farbe::blau));  // two pixels wide
    cursor();
    QCOMPARE(rendern(b, 2 * W, 2 * H), gestreckt_vorher);
  }

  void gepunktet_luecken_in_pinselfarbe_data() {
    QTest::addColumn<int>("pinsel");
    QTest::addColumn<int>("stil");
    QTest::addColumn<QString>("muster");
    // One character per pixel from the start of the line: # is the pen, w the brush colour, a dot
    // the untouched ground. With a solid brush the gaps are painted; with a hatched one they stay
    // open.
    QTest::newRow("voller Pinsel") << int(Pinselstil::voll) << int(Stiftstil::gepunktet) << "###www###www";
    QTest::newRow("Schraffur") << int(Pinselstil::vorwaerts_diagonal) << int(Stiftstil::gepunktet) << "###...###...";
    QTest::newRow("gestrichelt") << int(Pinselstil::voll) << int(Stiftstil::gestrichelt) << "#########www";
  }
  void gepunktet_luecken_in_pinselfarbe() {
    QFETCH(int, pinsel);
    QFETCH(int, stil);
    QFETCH(QString, muster);
    Bild b(W, H);
    weisse_seite(b);
    {
      Aufzeichnung a(b);
      a.stift_farbe(farbe::aqua);
      a.pinsel_farbe(farbe::aqua);
      // The aqua ground is needed to see the difference: on the white page, a gap painted with the
      // white brush would look like one left open.
      a.rechteck(0, 0, W, H);
    }
    {
      Aufzeichnung a(b);  // brush white and solid by default
      a.pinsel_stil(static_cast<Pinselstil>(pinsel));
      a.stift_stil(static_cast<Stiftstil>(stil));
      a.stift_farbe(farbe::silber);
      a.bewege(10, 50);
      a.linie(70, 50);
    }
    const QImage img = genau(b);
    QString gesehen;
    // Twelve columns hold two periods of the dotted pattern (3 on, 3 off) or one of the dashed
    // pattern (9 on, 3 off). Since reading starts at the line's first pixel, the phase is checked
    // as well.
    for (int x = 10; x < 22; ++x) {
      const QRgb c = img.pixel(x, 50);
      gesehen += c == px(farbe::silber) ? '#' : c == px(farbe::weiss) ? 'w' : c == px(farbe::aqua) ? '.' : '?';
    }
    QCOMPARE(gesehen, muster);
  }

  void text_auf_deckendem_kasten_oder_durchsichtig_data() {
    QTest::addColumn<int>("pinsel");
    QTest::addColumn<bool>("deckend");
    QTest::newRow("voller Pinsel") << int(Pinselstil::voll) << true;
    QTest::newRow("Schraffur") << int(Pinselstil::rueckwaerts_diagonal) << false;
  }
  void text_auf_deckendem_kasten_oder_durchsichtig() {
    QFETCH(int, pinsel);
    QFETCH(bool, deckend);
    Bild b(W, H);
    weisse_seite(b);
    int breite = 0;
    {
      Aufzeichnung a(b);
      a.stift_farbe(farbe::aqua);
      a.pinsel_farbe(farbe::aqua);
      a.rechteck(0, 0, W, H);
      a.pinsel_farbe(farbe::weiss);
      a.pinsel_stil(static_cast<Pinselstil>(pinsel));
      a.schrift_groesse(14);
      a.text(20, 30, QStringLiteral("0.25"));
      // Measured with the same font settings as the text just drawn, as this width serves below as
      // the exact width of the box.
      breite = a.text_breite(QStringLiteral("0.25"));
    }
    QVERIFY(breite > 10);
    const QImage img = genau(b);
    // Covers columns 20 to 20 + breite - 1 and rows 30..50. The fixed height ties the test to the
    // metrics of that font; another substitute for Arial may need another number.
    const QRect zelle(20, 30, breite, 21);  // 19-pixel Liberation Sans: line height 21
    const int aqua_in_zelle = zaehlen(img, px(farbe::aqua), zelle);
    // Ink is whatever is neither ground nor box colour, so smoothed edges of the digits count
    // along with their black cores.
    const int tinte = zelle.width() * zelle.height() - aqua_in_zelle - zaehlen(img, px(farbe::weiss), zelle);
    QVERIFY(tinte > 20);  // the digits are there
    if (deckend) {
      QCOMPARE(aqua_in_zelle, 0);
      // the box is exactly the text cell: aqua right beside and below it
      QCOMPARE(img.pixel(20 + breite, 40), px(farbe::aqua));
      QCOMPARE(img.pixel(19, 40), px(farbe::aqua));
      QCOMPARE(img.pixel(25, 30 + 21), px(farbe::aqua));
      QCOMPARE(img.pixel(20 + breite - 1, 30), px(farbe::weiss));
    } else {
      QVERIFY(aqua_in_zelle > zelle.width() * zelle.height() / 2);
    }
    // nothing of the text outside its cell
    QCOMPARE(zaehlen(img, px(farbe::aqua), QRect(0, 0, W, 30)), W * 30);
  }

  void rahmen_ist_beidseitig_eingeschlossen() {
    // the frame 0..w includes column w; replayed into w+1 columns it shows
    Bild b(W, H);
    {
      Aufzeichnung a(b);
      a.bewege(W, 0);
      // Lines leave out their end point, so the line must aim one row further to paint row H. That
      // makes H + 1 = 101 pixels, rows 0..100; the same holds for the bottom line and column W.
      a.linie(W, H + 1);
      a.bewege(0, H);
      a.linie(W + 1, H);
    }
    const QImage img = genau(b);
    QCOMPARE(img.size(), QSize(W + 1, H + 1));
    QCOMPARE(zaehlen(img, px(farbe::schwarz), QRect(W, 0, 1, H + 1)), H + 1);
    QCOMPARE(zaehlen(img, px(farbe::schwarz), QRect(0, H, W + 1, 1)), W + 1);
  }

  // Figures whose ends lie at the ends of the int range show what the same figure with ends just outside
  // the picture shows, pixel for pixel: the difference of two such ends does not fit an int.
  void weit_draussen_wie_knapp_draussen_data() {
    QTest::addColumn<int>("art");  // 0 line, 1 rectangle, 2 polygon
    QTest::addColumn<QRect>("weit");
    QTest::addColumn<QRect>("knapp");
    QTest::addColumn<int>("breite");
    // Both g and -g fit an int, but their distance 2 * g does not. Code that subtracts the ends in
    // int overflows on these rows.
    constexpr int g = std::numeric_limits<int>::max();
    // through (0, 50) and (120, 50 + 0.0000028): as good as the row 50
    QTest::newRow("breite Linie quer") << 0 << QRect(QPoint(-g, 0), QPoint(g, 100))
                                       << QRect(QPoint(-1000, 50), QPoint(1000, 50)) << 3;
    QTest::newRow("breite Linie quer zurück")
        << 0 << QRect(QPoint(g, 100), QPoint(-g, 0)) << QRect(QPoint(1000, 50), QPoint(-1000, 50)) << 3;
    QTest::newRow("breite Linie hoch") << 0 << QRect(QPoint(0, g), QPoint(120, -g))
                                       << QRect(QPoint(60, 1000), QPoint(60, -1000)) << 2;
    QTest::newRow("dünne Linie quer") << 0 << QRect(QPoint(-g, 0), QPoint(g, 100))
                                      << QRect(QPoint(-1000, 50), QPoint(1000, 50)) << 1;
    QTest::newRow("Rechteck, breiter Rand")
        << 1 << QRect(QPoint(-g, -g), QPoint(g, g)) << QRect(QPoint(-1000, -1000), QPoint(1000, 1000)) << 3;
    // The far corners are given in reverse order and the near ones are not, so this row also
    // checks that the order of corners has no effect at the limits.
    QTest::newRow("Rechteck, dünner Rand")
        << 1 << QRect(QPoint(g, g), QPoint(-g, -g)) << QRect(QPoint(-1000, -1000), QPoint(1000, 1000)) << 1;
    QTest::newRow("Polygon, breiter Rand")
        << 2 << QRect(QPoint(-g, -g), QPoint(g, g)) << QRect(QPoint(-1000, -1000), QPoint(1000, 1000)) << 3;
    QTest::newRow("Polygon, dünner Rand")
        << 2 << QRect(QPoint(-g, -g), QPoint(g, g)) << QRect(QPoint(-1000, -1000), QPoint(1000, 1000)) << 1;
  }
  void weit_draussen_wie_knapp_draussen() {
    QFETCH(int, art);
    QFETCH(QRect, weit);
    QFETCH(QRect, knapp);
    QFETCH(int, breite);
    // QRect keeps two corners; its width would overflow, so only the corners are read
    auto zeichnen = [&](const QRect& r) {
      Bild b(W, H);
      weisse_seite(b);
      Aufzeichnung a(b);
      a.stift_farbe(farbe::rot);
      a.stift_breite(breite);
      a.pinsel_farbe(farbe::blau);
      const QPoint p = r.topLeft(), q = r.bottomRight();
      if (art == 0) {
        a.bewege(p.x(), p.y());
        a.linie(q.x(), q.y());
      } else if (art == 1) {
        a.rechteck(p.x(), p.y(), q.x(), q.y());
      } else {
        a.polygon({p, QPoint(q.x(), p.y()), q, QPoint(p.x(), q.y())});
      }
      return genau(b);
    };
    const QImage w = zeichnen(weit), k = zeichnen(knapp);
    // Two blank pages would be equal as well, so the near figure must first have left something on
    // the white page.
    QVERIFY(zaehlen(k, px(farbe::weiss), k.rect()) < k.width() * k.height());
    QCOMPARE(w, k);
  }

  // The presentation draws hatches as lines: an area reaching far beyond the picture gets the lines of the
  // part in view only (not millions, each clipped away), the same as an area just beyond it.
  void schraffur_weit_draussen_in_der_praesentation() {
    auto zeichnen = [](int weit) {
      Bild b(W, H);
      weisse_seite(b);
      Aufzeichnung a(b);
      a.pinsel_farbe(farbe::blau);
      a.pinsel_stil(Pinselstil::rueckwaerts_diagonal);
      a.polygon({QPoint(-weit, -weit), QPoint(weit, -weit), QPoint(weit, weit), QPoint(-weit, weit)});
      return b;
    };
    const Darstellung praesentation{2.0, 1.0};
    const Bild weit = zeichnen(10000000), knapp = zeichnen(1000);
    // The size of the SVG stands in for the number of hatch lines: written out for the whole area
    // of 20 million by 20 million, they would go far beyond this limit.
    QVERIFY(svg_daten(weit, praesentation).size() < 1000000);
    const QImage w = rendern(weit, 2 * (W + 1), 2 * (H + 1), praesentation);
    QCOMPARE(w, rendern(knapp, 2 * (W + 1), 2 * (H + 1), praesentation));
    // Guards the comparison above against passing with two pictures that both lack the hatch.
    QVERIFY(zaehlen(w, px(farbe::blau), w.rect()) > 0);
  }

  void gestreckt_in_ein_zielrechteck() {
    Bild b(W, H);
    weisse_seite(b);
    {
      Aufzeichnung a(b);
      a.stift_farbe(farbe::rot);
      a.pinsel_farbe(farbe::blau);
      a.rechteck(10, 10, 20, 30);
    }
    // doubled, with an offset of (7, 5)
    QImage img(2 * (W + 1) + 20, 2 * (H + 1) + 20, QImage::Format_RGB32);
    // Black around a white page makes the border of the target visible, so a pixel painted outside
    // it can be told from the page.
    img.fill(Qt::black);
    {
      QPainter p(&img);
      // Picture column x starts at 7 + 2 * x and row y at 5 + 2 * y. The right and bottom edges of
      // the target are exclusive: 7 + 242 = 249 is the first column that stays black.
      abspielen(p, b, Rechteck{7, 5, 7 + 2 * (W + 1), 5 + 2 * (H + 1)});
    }
    // the rectangle covers picture columns 10..19 -> 27..46 and rows 10..29 -> 25..64
    QCOMPARE(img.pixel(27, 25), px(farbe::rot));
    QCOMPARE(img.pixel(28, 26), px(farbe::rot));  // pen 1 becomes 2 pixels wide
    QCOMPARE(img.pixel(29, 27), px(farbe::blau));
    QCOMPARE(img.pixel(46, 64), px(farbe::rot));
    QCOMPARE(img.pixel(47, 64), px(farbe::weiss));
    QCOMPARE(img.pixel(46, 65), px(farbe::weiss));
    QCOMPARE(img.pixel(26, 40), px(farbe::weiss));
    // the white page fills the target from its left top corner, nothing outside it
    QCOMPARE(img.pixel(7, 5), px(farbe::weiss));
    QCOMPARE(img.pixel(6, 5), px(farbe::schwarz));
    QCOMPARE(img.pixel(7, 4), px(farbe::schwarz));
    QCOMPARE(img.pixel(7 + 2 * (W + 1), 30), px(farbe::schwarz));

    // squeezed: the whole frame still fits
    const QImage klein = rendern(b, 61, 51);
    // At a factor of about 0.5 the rectangle spans roughly columns 5..10 and rows 5..15. Its one
    // pixel wide border must not vanish when squeezed, and (7, 10) lies inside.
    QCOMPARE(klein.pixel(5, 5), px(farbe::rot));
    QCOMPARE(klein.pixel(7, 10), px(farbe::blau));
  }
};

// Replays a growing picture in pieces onto one canvas and compares it with a single full
// rendering. Every piece must continue exactly where the last one ended, in drawing state as well
// as in pixel rounding.
class BildInkrementellTest : public QObject {
  Q_OBJECT
 private slots:
  void stueckweise_wie_am_stueck_data() {
    QTest::addColumn<QSize>("ziel");
    QTest::newRow("eigene Groesse") << QSize(W + 1, H + 1);
    QTest::newRow("Fenster doppelt") << QSize(2 * W, 2 * H);
    // Shrinks the width to about 0.80 and stretches the height to about 1.42, so edges fall
    // between pixels differently on each axis. The pieces have to round them as the full replay
    // does.
    QTest::newRow("schief") << QSize(97, 143);
  }
  void stueckweise_wie_am_stueck() {
    QFETCH(QSize, ziel);
    Bild b(W, H);
    QImage leinwand(ziel, QImage::Format_RGB32);
    leinwand.fill(Qt::white);
    // Lives outside the lambda so that the same object serves all pieces. The painter is new on
    // each call and cannot carry any state from one piece to the next.
    Abspieler abspieler;
    std::size_t gezeigt = 0;
    auto zeigen = [&] {
      QPainter p(&leinwand);  // a new painter each time, as a window would
      // Replays the operations from gezeigt up to, but not including, the current count. Moving
      // gezeigt forward afterwards keeps each operation from being drawn twice, which for XOR
      // lines would erase them.
      abspieler.abspielen(p, b, Rechteck{0, 0, ziel.width(), ziel.height()}, gezeigt, b.anzahl());
      gezeigt = b.anzahl();
    };
    weisse_seite(b);
    zeigen();
    for (int i = 0; i < 12; ++i) {
      figur(b, i);
      // Shows after every second figure, so a piece can hold several recordings.
      if (i % 2 == 1) zeigen();
    }
    // The last figure, i = 11, has already been shown in the loop, so this call replays an empty
    // range and must leave the canvas as it is.
    zeigen();
    QCOMPARE(leinwand, rendern(b, ziel.width(), ziel.height()));
  }
};

// The moc file has to be included below because the Q_OBJECT classes are defined in this source
// file and not in a header; without it their meta-object code would be missing at link time.
KALVO_TEST(BildAufzeichnungTest)
KALVO_TEST(BildPixelTest)
KALVO_TEST(BildInkrementellTest)
#include "bild_test.moc"
