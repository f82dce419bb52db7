// Long random runs of what the diagram window does to its canvas (figures, new pictures, shows, resizes,
// refreshes, ratio, zoom and labels changed, cursor lines, replays finishing or not yet), on a canvas that replays
// off the thread and one that replays on it: whenever the exact pixels are asked for, both hold the same.
#include <QtTest>
#include <array>
#include <random>

#include "platform/bild.h"
#include "platform/leinwand.h"
#include "testlauf.h"
#include "tests/platform/figuren.h"

using namespace kalvo;
using namespace figurentest;

namespace {

constexpr int W = 120, H = 100;

// A hatched triangle of its own for each number, so that the replays differ and take a little while.
void dreieck(Bild& b, int i) {
  Aufzeichnung a(b);
  a.stift_farbe(i % 2 ? farbe::aqua : farbe::schwarz);
  a.pinsel_farbe(i % 2 ? farbe::aqua : farbe::schwarz);
  a.pinsel_stil(i % 3 ? Pinselstil::rueckwaerts_diagonal : Pinselstil::vorwaerts_diagonal);
  a.polygon({QPoint(i % W, 0), QPoint(W - i % W, H / 2 + i % (H / 2)), QPoint(0, (7 * i) % H)});
}

}  // namespace

class LeinwandFolgenTest : public QObject {
  Q_OBJECT
 private slots:
  void wie_auf_dem_faden_data() {
    QTest::addColumn<unsigned>("saat");
    for (unsigned s = 1; s <= 8; ++s) QTest::addRow("Saat %u", s) << s;
  }
  void wie_auf_dem_faden() {
    QFETCH(unsigned, saat);
    std::mt19937 z(saat);
    auto zahl = [&z](int n) { return int(z() % unsigned(n)); };
    // the last one a window shrunk to its status panel: no canvas at all
    const std::array groessen{QSize(W + 1, H + 1), QSize(3 * W, 2 * H), QSize(177, 159),
                              QSize(2 * W, 3 * H), QSize(90, 70),       QSize(60, 0)};
    const std::array verhaeltnisse{1.0, 1.5, 2.0};
    const std::array zooms{1.0, 1.0, 1.25, 1.5};

    Bild b(W, H), c(W, H), deck(W, H);
    weisse_seite(b);
    {
      Aufzeichnung a(deck);
      a.schrift_groesse(10);
      a.text(60, 70, QStringLiteral("Angebot"));
      a.text(10, 20, QStringLiteral("AV"));
    }
    Leinwand hinten(b), vorne(b);
    hinten.im_hintergrund_abspielen([] {});
    auto beide = [&](auto&& schritt) {
      schritt(hinten);
      schritt(vorne);
    };
    QSize groesse = groessen[0];
    beide([&](Leinwand& l) { l.nachziehen(groesse); });

    QString verlauf;
    int verglichen = 0;
    for (int i = 0; i < 300; ++i) {
      const int wahl = zahl(17);
      verlauf += QString::number(wahl) + QLatin1Char(' ');
      switch (wahl) {
        case 0:
        case 1: figur(b, zahl(12)); break;  // a few alike: a full replay leaves the earlier ones out
        case 2: dreieck(b, zahl(1000)); break;
        case 3:
          // as a long lesson adds them: enough for a whole replay to fill their areas ahead on other threads
          for (int k = 0; k < 70; ++k) dreieck(b, zahl(1000));
          break;
        case 4:
          // as the update cycle starts the picture anew: the white page is shown at once (a replay put off
          // since can only bring in the new picture, the old one being gone)
          weisse_seite(b);
          beide([&](Leinwand& l) { l.nachziehen(groesse); });
          break;
        case 5:
        case 6: beide([&](Leinwand& l) { l.nachziehen(groesse); }); break;
        case 7:
          groesse = groessen[std::size_t(zahl(int(groessen.size())))];
          beide([&](Leinwand& l) { l.strecken(groesse); });
          break;
        case 8: beide([&](Leinwand& l) { l.spaeter_neu_abspielen(groesse); }); break;
        case 9: beide([&](Leinwand& l) { l.spaeter_nachziehen(groesse); }); break;
        case 10:
          cursor(c, zahl(W), H);
          beide([&](Leinwand& l) { l.ueberlagern(c); });
          break;
        case 11: {
          const double v = verhaeltnisse[std::size_t(zahl(int(verhaeltnisse.size())))];
          const double zoom = zooms[std::size_t(zahl(int(zooms.size())))];
          const bool mit_deck = zahl(2) == 0;
          beide([&](Leinwand& l) {
            l.verhaeltnis_setzen(v);
            l.zoom_setzen(zoom);
            l.deckbild_setzen(mit_deck ? &deck : nullptr);
            l.auffrischen(groesse);
          });
          break;
        }
        case 12: QCoreApplication::processEvents(); break;
        case 13:
          // the replay off the thread finishes and is swapped in before the next step
          QTRY_VERIFY_WITH_TIMEOUT(!hinten.im_hintergrund(), 30000);
          break;
        case 14: beide([&](Leinwand& l) { l.auffrischen(groesse); }); break;
        default: {
          const QImage soll = vorne.bild().copy();
          QVERIFY2(hinten.bild() == soll, qPrintable(QStringLiteral("Schritt %1: %2").arg(i).arg(verlauf)));
          ++verglichen;
          break;
        }
      }
    }
    const QImage soll = vorne.bild().copy();
    QVERIFY2(hinten.bild() == soll, qPrintable(verlauf));
    QVERIFY(verglichen > 10);
  }
};

KALVO_TEST(LeinwandFolgenTest)
#include "leinwand_folgen_test.moc"
