// The coverage of a convex polygon, row by row: each pixel's share of it against a fine grid of samples,
// and which corner lists count as convex; hatch lines blended four pixels at a time as one at a time.
#include <QtTest>
#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include "platform/deckung.h"
#include "testlauf.h"

using namespace kalvo;

namespace {

using Ecken = std::vector<QPointF>;

bool innen(const Ecken& p, double x, double y) {
  int links = 0, rechts = 0;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const QPointF a = p[i], b = p[(i + 1) % p.size()];
    const double k = (b.x() - a.x()) * (y - a.y()) - (b.y() - a.y()) * (x - a.x());
    links += k > 0;
    rechts += k < 0;
  }
  return links == 0 || rechts == 0;
}

// The share of pixel (x, y) inside, from 32 x 32 samples: within a hundredth or so of the true area.
double gezaehlt(const Ecken& p, int x, int y) {
  constexpr int n = 32;
  int drin = 0;
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) drin += innen(p, x + (i + 0.5) / n, y + (j + 0.5) / n);
  return double(drin) / (n * n);
}

Ecken kreis(QPointF mitte, double r, int ecken) {
  Ecken p;
  for (int i = 0; i < ecken; ++i) {
    const double w = 2 * std::numbers::pi * i / ecken;
    p.emplace_back(mitte.x() + r * std::cos(w), mitte.y() + r * std::sin(w));
  }
  return p;
}

}  // namespace

Q_DECLARE_METATYPE(Ecken)

class DeckungTest : public QObject {
  Q_OBJECT
 private slots:
  void wie_gezaehlt_data() {
    QTest::addColumn<Ecken>("ecken");
    QTest::newRow("triangle") << Ecken{{3.3, 2.1}, {40.7, 9.6}, {12.2, 30.9}};
    QTest::newRow("turning the other way") << Ecken{{12.2, 30.9}, {40.7, 9.6}, {3.3, 2.1}};
    QTest::newRow("level top and bottom") << Ecken{{5.5, 4.25}, {30.75, 4.25}, {36.2, 20.5}, {2.1, 20.5}};
    QTest::newRow("on the pixel grid") << Ecken{{4, 3}, {20, 3}, {20, 11}, {4, 11}};
    QTest::newRow("sliver") << Ecken{{1.2, 5.1}, {44.8, 7.9}, {1.9, 6.3}};
    QTest::newRow("steep sliver") << Ecken{{10.1, 1.2}, {11.3, 38.7}, {10.6, 2.0}};
    // many corners within one row
    QTest::newRow("circle of 48 corners") << kreis(QPointF(20.3, 19.7), 15.6, 48);
    QTest::newRow("small circle") << kreis(QPointF(8.5, 8.2), 2.3, 24);
  }
  void wie_gezaehlt() {
    QFETCH(Ecken, ecken);
    deckung::Zeilen z(ecken);
    QVERIFY(!z.leer());
    double groesste = 0, summe = 0, flaeche = 0;
    for (int y = z.oben(); y <= z.unten(); ++y) {
      z.zeile(y);
      for (int x = -1; x < 48; ++x) {
        const double d = z.deckung(x);
        summe += d;
        groesste = std::max(groesste, std::abs(d - gezaehlt(ecken, x, y)));
      }
    }
    for (std::size_t i = 0; i < ecken.size(); ++i) {
      const QPointF a = ecken[i], b = ecken[(i + 1) % ecken.size()];
      flaeche += (a.x() * b.y() - b.x() * a.y()) / 2;
    }
    QVERIFY2(groesste < 0.015, qPrintable(QString::number(groesste)));
    // the shares add up to the area, exactly but for rounding
    QVERIFY2(std::abs(summe - std::abs(flaeche)) < 1e-6, qPrintable(QString::number(summe - std::abs(flaeche))));
  }

  void konvex_data() {
    QTest::addColumn<Ecken>("ecken");
    QTest::addColumn<bool>("konvex");
    QTest::addColumn<int>("ecken_danach");
    QTest::newRow("triangle") << Ecken{{0, 0}, {10, 0}, {0, 10}} << true << 3;
    QTest::newRow("closed, repeated and straight corners")
        << Ecken{{0, 0}, {5, 0}, {10, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}} << true << 4;
    QTest::newRow("concave") << Ecken{{0, 0}, {10, 0}, {4, 4}, {0, 10}} << false << 0;
    QTest::newRow("crossing itself") << Ecken{{0, 0}, {10, 10}, {10, 0}, {0, 10}} << false << 0;
    // turning one way at every corner, but twice round
    QTest::newRow("star") << Ecken{{5, 0}, {8, 10}, {0, 4}, {10, 4}, {2, 10}} << false << 0;
    QTest::newRow("on one line") << Ecken{{0, 0}, {5, 5}, {10, 10}} << false << 0;
    QTest::newRow("not a number") << Ecken{{0, 0}, {10, 0}, {qQNaN(), 5}} << false << 0;
  }
  void konvex() {
    QFETCH(Ecken, ecken);
    QFETCH(bool, konvex);
    QFETCH(int, ecken_danach);
    Ecken aus;
    QCOMPARE(deckung::konvexe_ecken(ecken, aus), konvex);
    if (konvex) QCOMPARE(int(aus.size()), ecken_danach);
  }
};

// The hatch and border of random convex figures over a random background, each line wider than a pixel
// blended four pixels at a time and one at a time: every pixel the same, spacings narrower than a line's
// fours among them (the pixels beyond a line are blended at alpha 0, then by the next line).
class VierfachTest : public QObject {
  Q_OBJECT
 private slots:
  void cleanup() { deckung::vier_auf_einmal(true); }
  void wie_einzeln_data() {
    QTest::addColumn<double>("linie");
    QTest::addColumn<double>("abstand");
    QTest::newRow("3 px, spacing 24 (ratio 2, 150 %)") << 3.0 << 24.0;
    QTest::newRow("2 px, spacing 16 (200 %)") << 2.0 << 16.0;
    QTest::newRow("2.5 px, spacing 10") << 2.5 << 10.0;
    QTest::newRow("4.5 px, spacing 12") << 4.5 << 12.0;
    QTest::newRow("6 px, spacing 7: lines overlap") << 6.0 << 7.0;
  }
  void wie_einzeln() {
    QFETCH(double, linie);
    QFETCH(double, abstand);
    std::mt19937 z(static_cast<unsigned>(linie * 10 + abstand));
    std::uniform_real_distribution<double> ort(-30, 330), anteil(0, 1);
    QImage grund(300, 260, QImage::Format_RGB32);
    for (int y = 0; y < grund.height(); ++y)
      for (int x = 0; x < grund.width(); ++x) grund.setPixel(x, y, qRgb(int(z() % 256), int(z() % 256), int(z() % 256)));
    QImage einzeln = grund.copy(), vierfach = grund.copy();
    for (int n = 0; n < 120; ++n) {
      // triangles, and rounder figures of up to seven corners, reaching out of the image too
      Ecken p = kreis(QPointF(ort(z), ort(z)), 10 + anteil(z) * 150, 3 + n % 5), c;
      if (n % 3 == 0) p = {QPointF(ort(z), ort(z)), QPointF(ort(z), ort(z)), QPointF(ort(z), ort(z))};
      if (!deckung::konvexe_ecken(p, c)) continue;
      const QRgb pinsel = qRgb(int(z() % 256), int(z() % 256), int(z() % 256)) | 0xff000000u;
      const double rand = 3 + anteil(z) * 3;
      for (QImage* bild : {&einzeln, &vierfach}) {
        deckung::vier_auf_einmal(bild == &vierfach);
        const deckung::Pixel px = deckung::Pixel::von(*bild);
        if (n % 2)
          deckung::schraffieren_umranden(px, c, n % 4 == 1, abstand, linie, pinsel, rand, 2, 0xff0000ffu);
        else
          deckung::schraffieren(px, c, n % 4 == 0, abstand, linie, pinsel);
      }
    }
    QVERIFY(einzeln != grund);
    QCOMPARE(vierfach, einzeln);
  }
};

KALVO_TEST(DeckungTest)
KALVO_TEST(VierfachTest)
#include "deckung_test.moc"
