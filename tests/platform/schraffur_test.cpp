// Hatched areas replayed onto an image equal what Qt's own hatch brush paints, pixel for pixel, for
// every shape, direction, colour, pen, ratio and placement; in the presentation rendering, what Qt's
// antialiased lines and stroker paint, up to rounding. A painter that clips draws its hatches with Qt,
// so a clip around the whole image gives the reference.
#include <QtTest>
#include <random>
#include <vector>

#include "platform/bild.h"
#include "testlauf.h"

using namespace kalvo;

namespace {

constexpr int W = 160, H = 110;

enum class Form { dreieck, konkav, stern, rechteck, ueber_den_rand, weit_draussen, flach, steil, spitz };

void form_aufzeichnen(Aufzeichnung& r, Form form, int dx, int dy) {
  switch (form) {
    case Form::dreieck: r.polygon({{5 + dx, 7 + dy}, {150 - dx, 20 + dy}, {40 + dx, 100 - dy}}); break;
    case Form::konkav: r.polygon({{10 + dx, 10}, {120, 15 + dy}, {60, 50}, {130 - dx, 95}, {15, 90 - dy}}); break;
    case Form::stern:  // crosses itself: its middle stays open under the odd-even rule
      r.polygon({{80, 5 + dy}, {105 + dx, 100}, {20, 38}, {140 - dx, 38}, {55, 100 - dy}});
      break;
    case Form::rechteck: r.rechteck(9 + dx, 100 - dy, 133 - dx, 11 + dy); break;
    case Form::ueber_den_rand: r.polygon({{-30 + dx, -20}, {W + 25, 30 + dy}, {70, H + 40 - dy}}); break;
    case Form::weit_draussen: r.polygon({{-2000000000, 50 + dy}, {2000000000, 60}, {70 + dx, -2000000000}}); break;
    // edges that cross many rows in one or many columns in one row
    case Form::flach: r.polygon({{2 + dx, 40 + dy}, {158, 58 + dy}, {12, 49 + dy}, {150 - dx, 45}}); break;
    case Form::steil: r.polygon({{60 + dx, 1}, {85 + dx, 108}, {70, 60 + dy}, {95 - dx, 3}}); break;
    // corners sharper than the mitre limit
    case Form::spitz: r.polygon({{4 + dx, 40 + dy}, {156, 52 + dy}, {10 + dx, 62}}); break;
  }
}

// A white page, then three overlapping figures of the shape with different hatches, so that what one
// figure leaves behind would show in the next.
Bild szene(Form form, Pinselstil stil, Farbe farbe, int stiftbreite) {
  Bild b(W, H);
  {
    Aufzeichnung r(b);
    r.pinsel_farbe(farbe::weiss);
    r.stift_farbe(farbe::weiss);
    r.rechteck(0, 0, W + 1, H + 1);
  }
  for (int i = 0; i < 3; ++i) {
    Aufzeichnung r(b);
    r.stift_breite(stiftbreite);
    r.stift_farbe(i == 1 ? farbe::rot : farbe::schwarz);
    r.pinsel_stil(i == 1 ? (stil == Pinselstil::vorwaerts_diagonal ? Pinselstil::rueckwaerts_diagonal
                                                                   : Pinselstil::vorwaerts_diagonal)
                         : stil);
    r.pinsel_farbe(i == 2 ? farbe::blau : farbe);
    form_aufzeichnen(r, form, 7 * i, 5 * i);
  }
  return b;
}

QImage abgespielt(const Bild& b, QSize groesse, const Rechteck& ziel, const Darstellung& d, bool mit_ausschnitt,
                  std::size_t* ausgelassen = nullptr) {
  QImage bild(groesse, QImage::Format_RGB32);
  bild.fill(Qt::white);
  QPainter maler(&bild);
  if (mit_ausschnitt) maler.setClipRect(bild.rect());
  Abspieler abspieler;
  abspieler.darstellung_setzen(d);
  abspieler.wiederholte_auslassend_abspielen(maler, b, ziel, b.anzahl());
  maler.end();
  if (ausgelassen != nullptr) *ausgelassen = abspieler.ausgelassen();
  return bild;
}

// Every figure drawn in turn on this thread: what a replay that leaves figures out or sets them on
// other threads must give.
QImage jede_figur(const Bild& b, QSize groesse, const Rechteck& ziel, const Darstellung& d) {
  QImage bild(groesse, QImage::Format_RGB32);
  bild.fill(Qt::white);
  QPainter maler(&bild);
  Abspieler jeder;
  jeder.darstellung_setzen(d);
  jeder.abspielen(maler, b, ziel, 0, b.anzahl());
  maler.end();
  return bild;
}

// The picture's frame stretched by `streckung` from `versatz` on, in an image 4 pixels larger.
struct Platz {
  QSize groesse;
  Rechteck ziel;
};
Platz platz(double streckung, QPoint versatz = QPoint()) {
  const int breite = qRound((W + 1) * streckung), hoehe = qRound((H + 1) * streckung);
  return Platz{QSize(breite + versatz.x() + 4, hoehe + versatz.y() + 4),
               Rechteck{versatz.x(), versatz.y(), versatz.x() + breite, versatz.y() + hoehe}};
}

bool blaeulich(QRgb p) { return qBlue(p) > 200 && qRed(p) < 100 && qGreen(p) < 100; }

int blaue_pixel(const QImage& bild) {
  int n = 0;
  for (int y = 0; y < bild.height(); ++y)
    for (int x = 0; x < bild.width(); ++x) n += blaeulich(bild.pixel(x, y));
  return n;
}

}  // namespace

Q_DECLARE_METATYPE(Form)
Q_DECLARE_METATYPE(Pinselstil)

class SchraffurTest : public QObject {
  Q_OBJECT
 private slots:
  void wie_qt_pinsel_data() {
    QTest::addColumn<Form>("form");
    QTest::addColumn<Pinselstil>("stil");
    QTest::addColumn<Farbe>("farbe");
    QTest::addColumn<int>("stiftbreite");
    QTest::addColumn<double>("verhaeltnis");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<QPoint>("versatz");  // where the picture's frame starts on the image
    QTest::addColumn<double>("streckung");

    const auto v = Pinselstil::vorwaerts_diagonal, r = Pinselstil::rueckwaerts_diagonal;
    QTest::newRow("triangle forward") << Form::dreieck << v << farbe::gruen << 1 << 1.0 << 1.0 << QPoint() << 1.0;
    QTest::newRow("triangle backward") << Form::dreieck << r << farbe::aqua << 1 << 1.0 << 1.0 << QPoint() << 1.0;
    QTest::newRow("concave, odd offset") << Form::konkav << v << farbe::rot << 1 << 1.0 << 1.0 << QPoint(3, 5) << 1.0;
    QTest::newRow("star, backward, offset")
        << Form::stern << r << farbe::gruen << 1 << 1.0 << 1.0 << QPoint(7, 1) << 1.0;
    QTest::newRow("rectangle forward") << Form::rechteck << v << farbe::schwarz << 1 << 1.0 << 1.0 << QPoint() << 1.0;
    QTest::newRow("rectangle backward, offset")
        << Form::rechteck << r << farbe::aqua << 1 << 1.0 << 1.0 << QPoint(5, 2) << 1.0;
    QTest::newRow("over the edge") << Form::ueber_den_rand << v << farbe::gruen << 1 << 1.0 << 1.0 << QPoint() << 1.0;
    QTest::newRow("corners far outside") << Form::weit_draussen << r << farbe::rot << 1 << 1.0 << 1.0 << QPoint()
                                         << 1.0;
    QTest::newRow("flat edges") << Form::flach << r << farbe::gruen << 1 << 1.0 << 1.0 << QPoint(1, 2) << 1.0;
    QTest::newRow("steep edges, stretched") << Form::steil << v << farbe::rot << 1 << 1.0 << 1.0 << QPoint() << 2.3;
    QTest::newRow("wide pen") << Form::dreieck << v << farbe::aqua << 3 << 1.0 << 1.0 << QPoint(1, 1) << 1.0;
    QTest::newRow("wide pen, rectangle") << Form::rechteck << r << farbe::gruen << 4 << 1.0 << 1.0 << QPoint() << 1.0;
    QTest::newRow("stretched 1.7") << Form::konkav << r << farbe::gruen << 1 << 1.0 << 1.0 << QPoint(2, 3) << 1.7;
    QTest::newRow("shrunk 0.6") << Form::stern << v << farbe::blau << 1 << 1.0 << 1.0 << QPoint() << 0.6;
    QTest::newRow("ratio 1.5") << Form::dreieck << v << farbe::gruen << 1 << 1.5 << 1.0 << QPoint() << 1.5;
    QTest::newRow("ratio 1.5, rectangle")
        << Form::rechteck << r << farbe::aqua << 1 << 1.5 << 1.0 << QPoint(3, 0) << 1.5;
    QTest::newRow("ratio 2") << Form::stern << r << farbe::gruen << 1 << 2.0 << 1.0 << QPoint(1, 4) << 2.0;
    QTest::newRow("ratio 2, rectangle, offset")
        << Form::rechteck << v << farbe::rot << 1 << 2.0 << 1.0 << QPoint(3, 1) << 2.0;
    QTest::newRow("ratio 3") << Form::dreieck << r << farbe::aqua << 1 << 3.0 << 1.0 << QPoint(2, 0) << 3.0;
    QTest::newRow("ratio 3, flat edges, offset")
        << Form::flach << v << farbe::gruen << 2 << 3.0 << 1.0 << QPoint(5, 7) << 3.0;
    QTest::newRow("ratio 4, corners far outside")
        << Form::weit_draussen << v << farbe::rot << 1 << 4.0 << 1.0 << QPoint() << 4.0;
    QTest::newRow("ratio 2, wide pen") << Form::konkav << v << farbe::rot << 2 << 2.0 << 1.0 << QPoint() << 2.0;
  }
  void wie_qt_pinsel() {
    QFETCH(Form, form);
    QFETCH(Pinselstil, stil);
    QFETCH(Farbe, farbe);
    QFETCH(int, stiftbreite);
    QFETCH(double, verhaeltnis);
    QFETCH(double, zoom);
    QFETCH(QPoint, versatz);
    QFETCH(double, streckung);
    const Bild b = szene(form, stil, farbe, stiftbreite);
    const auto [groesse, ziel] = platz(streckung, versatz);
    const Darstellung d{zoom, verhaeltnis};
    const QImage neu = abgespielt(b, groesse, ziel, d, false);
    const QImage qt = abgespielt(b, groesse, ziel, d, true);
    // the scene shows its hatches at all (nothing lost in both the same way)
    if (form != Form::weit_draussen) QVERIFY(blaue_pixel(qt) > 20);
    QCOMPARE(neu, qt);
  }

  // The presentation sets the hatch and the solid border of a convex figure straight into the pixels, from
  // each pixel's exact area of them. Qt's rasteriser adds up the areas of the overlapping parts of a
  // stroke, so at a border's inner corner and beside a sharp corner's cut mitre it covers pixels whole
  // that are covered in part: there alone the two differ by more than rounding.
  void praesentation_wie_qt_data() {
    QTest::addColumn<Form>("form");
    QTest::addColumn<Pinselstil>("stil");
    QTest::addColumn<int>("stiftbreite");
    QTest::addColumn<double>("verhaeltnis");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<QPoint>("versatz");
    QTest::addColumn<double>("streckung");
    const auto v = Pinselstil::vorwaerts_diagonal, r = Pinselstil::rueckwaerts_diagonal;
    QTest::newRow("triangle, 200 %") << Form::dreieck << v << 1 << 1.0 << 2.0 << QPoint() << 1.0;
    QTest::newRow("triangle backward, 150 %, offset") << Form::dreieck << r << 1 << 1.0 << 1.5 << QPoint(3, 1) << 1.0;
    QTest::newRow("rectangle, 150 %, ratio 2") << Form::rechteck << r << 1 << 2.0 << 1.5 << QPoint(2, 2) << 2.0;
    QTest::newRow("rectangle, 125 %, stretched 1.3") << Form::rechteck << v << 1 << 1.0 << 1.25 << QPoint() << 1.3;
    // 8 x 1.25 x 1.25: the lines pass between pixel centres
    QTest::newRow("spacing 12.5") << Form::dreieck << r << 1 << 1.25 << 1.25 << QPoint(1, 0) << 1.25;
    QTest::newRow("sharp corners") << Form::spitz << v << 1 << 1.0 << 1.5 << QPoint() << 1.0;
    QTest::newRow("sharp corners, wide pen") << Form::spitz << r << 3 << 1.0 << 2.0 << QPoint() << 1.0;
    QTest::newRow("over the edge") << Form::ueber_den_rand << r << 1 << 1.0 << 1.5 << QPoint() << 1.0;
    QTest::newRow("corners far outside") << Form::weit_draussen << v << 1 << 2.0 << 2.0 << QPoint() << 2.0;
    QTest::newRow("concave (Qt's)") << Form::konkav << v << 1 << 1.0 << 1.5 << QPoint() << 1.0;
  }
  void praesentation_wie_qt() {
    QFETCH(Form, form);
    QFETCH(Pinselstil, stil);
    QFETCH(int, stiftbreite);
    QFETCH(double, verhaeltnis);
    QFETCH(double, zoom);
    QFETCH(QPoint, versatz);
    QFETCH(double, streckung);
    const Bild b = szene(form, stil, farbe::gruen, stiftbreite);
    const auto [groesse, ziel] = platz(streckung, versatz);
    const Darstellung d{zoom, verhaeltnis};
    const QImage neu = abgespielt(b, groesse, ziel, d, false);
    const QImage qt = abgespielt(b, groesse, ziel, d, true);
    if (form != Form::weit_draussen) QVERIFY(blaue_pixel(qt) > 20);
    int abweichend = 0;
    double summe = 0;
    for (int y = 0; y < qt.height(); ++y)
      for (int x = 0; x < qt.width(); ++x) {
        const QRgb p = neu.pixel(x, y), q = qt.pixel(x, y);
        const int a = std::max(
            {std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
        summe += a;
        abweichend += a > 24;
      }
    // three figures of at most four corners, a pen's width of pixels at each
    const int stift = std::max(3, qRound(stiftbreite * streckung * zoom));
    QVERIFY2(abweichend <= 3 * 4 * stift, qPrintable(QString::number(abweichend)));
    QVERIFY2(summe / (qt.width() * qt.height()) < 1.0, qPrintable(QString::number(summe)));
  }

  // A long presentation replay sets its convex figures on several threads, each on its own rows: the same
  // pixels as one thread figure by figure, with Qt's drawing between them (concave figures, markers, dashed
  // borders, lines, texts) in its place.
  void praesentation_auf_faeden_data() {
    QTest::addColumn<double>("verhaeltnis");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<double>("streckung");
    QTest::newRow("150 %") << 1.0 << 1.5 << 2.6;
    QTest::newRow("200 %, ratio 2") << 2.0 << 2.0 << 2.0;
    QTest::newRow("125 %, ratio 1.25") << 1.25 << 1.25 << 1.25;
  }
  void praesentation_auf_faeden() {
    QFETCH(double, verhaeltnis);
    QFETCH(double, zoom);
    QFETCH(double, streckung);
    Bild b(W, H);
    const Form andere[] = {Form::rechteck, Form::konkav, Form::spitz, Form::ueber_den_rand};
    for (int i = 0; i < 300; ++i) {
      Aufzeichnung r(b);
      r.stift_breite(i % 7 == 0 ? 3 : 1);
      r.stift_stil(i % 11 == 5 ? Stiftstil::gestrichelt : Stiftstil::durchgezogen);
      r.stift_farbe(i % 3 == 0 ? farbe::rot : farbe::schwarz);
      r.pinsel_stil(i % 2 ? Pinselstil::vorwaerts_diagonal : Pinselstil::rueckwaerts_diagonal);
      r.pinsel_farbe(i % 5 == 0 ? farbe::blau : farbe::gruen);
      form_aufzeichnen(r, i % 4 == 3 ? andere[i / 4 % 4] : Form::dreieck, i % 20 * 2 - 20, i / 20 * 3 - 12);
      if (i % 37 == 0) r.rechteck(20 + i % 100, 30, 24 + i % 100, 34);  // a marker
      if (i % 29 == 0) {
        r.bewege(0, i % H);
        r.linie(W, H - i % H);
        r.text(10 + i % 90, 20 + i % 70, "p*");
      }
    }
    const auto [groesse, ziel] = platz(streckung);
    const Darstellung d{zoom, verhaeltnis};
    const QImage soll = jede_figur(b, groesse, ziel, d);
    QVERIFY(blaue_pixel(soll) > 50);
    QCOMPARE(abgespielt(b, groesse, ziel, d, false), soll);
  }

  // A lesson that presses the same buttons again and again: the presentation leaves out the rest of a run
  // of repetitions once one of them changed nothing, and gives the pixels of a replay of every one. The
  // antialiased edges change with each of the first repetitions, so a run cut short too early shows.
  void wiederholungen_wie_alle_data() {
    QTest::addColumn<double>("verhaeltnis");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<double>("streckung");
    QTest::addColumn<int>("knoepfe");  // presses that take turns
    QTest::newRow("one press, 150 %") << 1.0 << 1.5 << 2.6 << 1;
    QTest::newRow("two presses in turn, 200 %, ratio 2") << 2.0 << 2.0 << 2.0 << 2;
    QTest::newRow("three presses in turn, 125 %, ratio 1.25") << 1.25 << 1.25 << 1.25 << 3;
  }
  void wiederholungen_wie_alle() {
    QFETCH(double, verhaeltnis);
    QFETCH(double, zoom);
    QFETCH(double, streckung);
    QFETCH(int, knoepfe);
    Bild b(W, H);
    for (int i = 0; i < 40; ++i) {  // different figures before, on the threads
      Aufzeichnung r(b);
      r.pinsel_stil(Pinselstil::vorwaerts_diagonal);
      r.pinsel_farbe(farbe::gruen);
      form_aufzeichnen(r, Form::dreieck, i % 20 * 2 - 20, i / 5);
    }
    const auto druecken = [&b](int knopf) {
      Aufzeichnung r(b);
      r.stift_farbe(knopf == 1 ? farbe::gruen : farbe::blau);
      r.pinsel_farbe(knopf == 1 ? farbe::gruen : farbe::blau);
      r.pinsel_stil(knopf == 1 ? Pinselstil::vorwaerts_diagonal : Pinselstil::rueckwaerts_diagonal);
      form_aufzeichnen(r, knopf == 2 ? Form::konkav : Form::dreieck, knopf * 3, knopf * 2);
      // a text first, then the line it stands against: from the second press on it stands against it
      r.text(60 + knopf * 9, 30, knopf == 0 ? "KR" : "PR");
      r.stift_farbe(farbe::schwarz);
      r.bewege(10, 30 + r.text_hoehe() + 1);
      r.linie(W - 10, 30 + r.text_hoehe() + 1);
      r.bewege(10, 5);
      r.linie(W - 20, H - 3);
      r.stift_breite(2);
      r.stift_stil(knopf == 1 ? Stiftstil::gestrichelt : Stiftstil::durchgezogen);
      r.bewege(5, H - 5);
      r.linie(W - 5, 8 + knopf);
    };
    for (int i = 0; i < 301 * knoepfe; ++i) druecken(i % knoepfe);
    {
      Aufzeichnung r(b);
      r.pinsel_stil(Pinselstil::rueckwaerts_diagonal);
      r.pinsel_farbe(farbe::rot);
      form_aufzeichnen(r, Form::rechteck, 4, 4);
    }
    const auto [groesse, ziel] = platz(streckung);
    const Darstellung d{zoom, verhaeltnis};
    std::size_t ausgelassen = 0;
    const QImage ist = abgespielt(b, groesse, ziel, d, false, &ausgelassen);
    QVERIFY(ausgelassen > 0);
    QCOMPARE(ist, jede_figur(b, groesse, ziel, d));
  }

  // Random pictures of runs of repeated figures of every kind (an XOR line, dashed and wide pens, concave
  // figures, texts, markers among them), with different figures between the runs and half a repetition at
  // a run's end: the replay that cuts runs short gives the pixels of one that draws every figure.
  void zufaellige_wiederholungen_data() {
    QTest::addColumn<unsigned>("saat");
    for (unsigned s = 1; s <= 6; ++s) QTest::addRow("Saat %u", s) << s;
  }
  void zufaellige_wiederholungen() {
    QFETCH(unsigned, saat);
    std::mt19937 z(saat);
    const auto zahl = [&z](int n) { return int(z() % unsigned(n)); };
    struct Figur {
      int art, x, y, farbe, stil;
    };
    const auto zeichnen = [](Aufzeichnung& r, const Figur& f) {
      const Farbe farben[] = {farbe::schwarz, farbe::rot, farbe::blau, farbe::gruen, farbe::aqua};
      r.stift_farbe(farben[f.farbe]);
      r.pinsel_farbe(farben[(f.farbe + 2) % 5]);
      r.stift_breite(f.stil % 3 == 0 ? 2 : 1);
      r.stift_stil(f.stil == 4 ? Stiftstil::gestrichelt : Stiftstil::durchgezogen);
      r.stift_modus(f.stil == 5 && f.art == 1 ? Stiftmodus::xor_modus : Stiftmodus::kopieren);
      r.pinsel_stil(f.stil % 2 ? Pinselstil::vorwaerts_diagonal : Pinselstil::rueckwaerts_diagonal);
      switch (f.art) {
        case 0: form_aufzeichnen(r, f.stil == 2 ? Form::konkav : Form::dreieck, f.x % 30 - 15, f.y % 20 - 10); break;
        case 1:
          r.bewege(f.x % W, f.y % H);
          r.linie((f.x * 7) % W, f.stil % 2 ? f.y % H : (f.y * 3) % H);  // level ones too
          break;
        case 2: r.text(f.x % (W - 20), f.y % (H - 10), f.stil % 2 ? "KR" : "p*"); break;
        default: r.rechteck(f.x % W, f.y % H, f.x % W + 4, f.y % H + 4); break;
      }
    };
    const auto zufaellig = [&] { return Figur{zahl(4), zahl(1000), zahl(1000), zahl(5), zahl(6)}; };
    Bild b(W, H);
    for (int teil = 0; teil < 3; ++teil) {
      for (int i = zahl(20); i > 0; --i) {
        Aufzeichnung r(b);
        zeichnen(r, zufaellig());
      }
      std::vector<Figur> periode(static_cast<std::size_t>(1 + zahl(12)));
      for (Figur& f : periode) f = zufaellig();
      const int anzahl = (1200 + zahl(1500)) / int(periode.size()) + 10;
      for (int w = 0; w < anzahl; ++w) {
        Aufzeichnung r(b);  // each repetition a recording of its own, as each press is
        for (const Figur& f : periode) zeichnen(r, f);
      }
      Aufzeichnung r(b);
      for (std::size_t i = 0; i < periode.size() / 2; ++i) zeichnen(r, periode[i]);
    }
    const double zoom = 1.25 + 0.25 * zahl(4), verhaeltnis = zahl(2) ? 1.0 : 1.5;
    const auto [groesse, ziel] = platz(verhaeltnis * (1 + zahl(3) * 0.3));
    const Darstellung d{zoom, verhaeltnis};
    QCOMPARE(abgespielt(b, groesse, ziel, d, false), jede_figur(b, groesse, ziel, d));
  }

  // A long picture of hatched figures, as a lesson leaves it: many different convex ones (filled ahead on
  // other threads), some drawn again (left out), concave ones and wide pens between them.
  void viele_figuren_data() {
    QTest::addColumn<double>("verhaeltnis");
    QTest::addColumn<double>("streckung");
    QTest::addColumn<QPoint>("versatz");
    QTest::newRow("ratio 1") << 1.0 << 1.0 << QPoint();
    QTest::newRow("ratio 1, stretched 2.6, offset") << 1.0 << 2.6 << QPoint(3, 1);
    QTest::newRow("ratio 2") << 2.0 << 2.0 << QPoint();
    QTest::newRow("ratio 3, offset") << 3.0 << 3.0 << QPoint(2, 5);
  }
  void viele_figuren() {
    QFETCH(double, verhaeltnis);
    QFETCH(double, streckung);
    QFETCH(QPoint, versatz);
    Bild b(W, H);
    {
      Aufzeichnung r(b);
      r.pinsel_farbe(farbe::weiss);
      r.stift_farbe(farbe::weiss);
      r.rechteck(0, 0, W + 1, H + 1);
    }
    const Form andere[] = {Form::rechteck, Form::konkav, Form::ueber_den_rand, Form::flach};
    for (int i = 0; i < 260; ++i) {
      const int j = i < 200 ? i : i - 200;  // the last 60 come again
      Aufzeichnung r(b);
      r.stift_breite(j % 7 == 0 ? 3 : 1);
      r.stift_farbe(j % 3 == 0 ? farbe::rot : farbe::schwarz);
      r.pinsel_stil(j % 2 ? Pinselstil::vorwaerts_diagonal : Pinselstil::rueckwaerts_diagonal);
      r.pinsel_farbe(j % 5 == 0 ? farbe::blau : farbe::gruen);
      form_aufzeichnen(r, j % 4 == 3 ? andere[j / 4 % 4] : Form::dreieck, j % 20 * 2 - 20, j / 20 * 3 - 12);
    }
    const auto [groesse, ziel] = platz(streckung, versatz);
    const Darstellung d{1.0, verhaeltnis};
    QCOMPARE(abgespielt(b, groesse, ziel, d, false), abgespielt(b, groesse, ziel, d, true));
  }

  // Random convex figures filled ahead on other threads: slivers, sharp and blunt corners, level and
  // upright edges, corners outside the image, pens from one to five pixels wide over the hatches. Each
  // hatch's pixels must be the ones Qt's brush paints, at every ratio the pattern is scaled by.
  void zufaellige_flaechen_data() {
    QTest::addColumn<unsigned>("saat");
    QTest::addColumn<double>("verhaeltnis");
    QTest::newRow("ratio 1") << 11u << 1.0;
    QTest::newRow("ratio 2") << 12u << 2.0;
    QTest::newRow("ratio 2, other figures") << 13u << 2.0;
    QTest::newRow("ratio 3") << 14u << 3.0;
  }
  void zufaellige_flaechen() {
    QFETCH(unsigned, saat);
    QFETCH(double, verhaeltnis);
    std::mt19937 z(saat);
    const auto zahl = [&z](int von, int bis) { return von + int(z() % unsigned(bis - von + 1)); };
    Bild b(W, H);
    for (int i = 0; i < 400; ++i) {
      Aufzeichnung r(b);
      r.stift_breite(zahl(0, 4) == 0 ? zahl(2, 5) : 1);
      r.stift_farbe(i % 2 ? farbe::rot : farbe::schwarz);
      r.pinsel_stil(zahl(0, 1) ? Pinselstil::vorwaerts_diagonal : Pinselstil::rueckwaerts_diagonal);
      r.pinsel_farbe(i % 3 ? farbe::gruen : farbe::blau);
      const int x = zahl(-20, W + 10), y = zahl(-20, H + 10);
      switch (zahl(0, 3)) {
        case 0:  // any triangle, often a sliver or a sharp one
          r.polygon({{x, y}, {zahl(-20, W + 20), zahl(-20, H + 20)}, {zahl(-20, W + 20), zahl(-20, H + 20)}});
          break;
        case 1: {  // a flat or steep sliver
          const int d = zahl(1, 3);
          if (zahl(0, 1))
            r.polygon({{x, y}, {x + zahl(40, 150), y + zahl(-6, 6)}, {x + zahl(0, 30), y + d}});
          else
            r.polygon({{x, y}, {x + zahl(-6, 6), y + zahl(40, 100)}, {x + d, y + zahl(0, 30)}});
          break;
        }
        case 2:  // level and upright edges
          r.polygon({{x, y}, {x + zahl(3, 60), y}, {x + zahl(3, 60), y + zahl(3, 50)}, {x, y + zahl(3, 50)}});
          break;
        default: {  // a blunt quadrilateral
          const int w = zahl(10, 80), h = zahl(10, 60);
          r.polygon({{x + w / 2, y}, {x + w, y + h / 3}, {x + w / 2 + zahl(0, 5), y + h}, {x, y + h / 2}});
          break;
        }
      }
    }
    const auto [groesse, ziel] = platz(verhaeltnis);
    const Darstellung d{1.0, verhaeltnis};
    QCOMPARE(abgespielt(b, groesse, ziel, d, false), abgespielt(b, groesse, ziel, d, true));
  }
};

KALVO_TEST(SchraffurTest)
#include "schraffur_test.moc"
