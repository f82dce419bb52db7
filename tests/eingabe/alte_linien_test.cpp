// Old lines for comparison: the market before the last change of a, b, c or d, light grey and dashed,
// beneath the new lines in the recorded picture, with its equilibrium point; none while the option is off.
#include "diagram/graf.h"
#include "eingabe/eingabe.h"
#include "model/defs.h"
#include "model/lektion.h"
#include "tests/diagram/hilfen.h"
#include "tests/eingabe/umgebung.h"
#include "tests/testlauf.h"

#include <QTest>
#include <memory>

using namespace kalvo;

namespace {

struct Gezeichnet {
  std::vector<diagrammtest::Linie> alte;      // dashed
  int erste_alte = -1, erste_neue = -1;       // positions among all lines of the picture
  std::vector<diagrammtest::Flaeche> punkte;  // grey squares
};

// The lines of the picture as the update cycle left it: the dashed ones, and where the new lines begin.
Gezeichnet auswerten() {
  Gezeichnet g;
  const diagrammtest::Auswertung w = diagrammtest::auswerten(grafik);
  for (int i = 0; i < int(w.linien.size()); ++i) {
    const diagrammtest::Linie& l = w.linien[std::size_t(i)];
    if (l.stand.stiftstil == Stiftstil::gestrichelt) {
      g.alte.push_back(l);
      if (g.erste_alte < 0) g.erste_alte = i;
    } else if (l.stand.stiftfarbe == farbe::schwarz && l.von == QPoint(80, 540) && l.nach.y() != 540 &&
               g.erste_neue < 0 && l.nach.x() != 80) {
      g.erste_neue = i;  // the supply line from the origin
    }
  }
  for (const diagrammtest::Flaeche& f : w.flaechen)
    if (f.rechteck && f.stand.pinselfarbe == farbe::silber) g.punkte.push_back(f);
  return g;
}

}  // namespace

class AlteLinienTest : public QObject {
  Q_OBJECT
  std::unique_ptr<Umgebung> u;

  void aendern(QWidget* box, const char* text) {
    u->eingeben(box, QString::fromLatin1(text));
    u->taste(Qt::Key_Tab);
    u->klicken(u->kalvo()->Zeichnen);
  }
  void b_aendern(const char* text) { aendern(u->kalvo()->b_edit, text); }

 private slots:
  void init() {
    u = std::make_unique<Umgebung>();
    QVERIFY(u->bereit());
  }
  void cleanup() { u.reset(); }

  void aus_kein_alter_strich() {
    QVERIFY(!u->diagramm()->alte_linien.an());
    b_aendern("1");
    const Gezeichnet g = auswerten();
    QVERIFY(g.alte.empty());
    QVERIFY(g.punkte.empty());
  }

  // b from 2 to 1 keeps the built-in market's axis ends (x 1, p 2.5), so its old lines lie where they did.
  void an_die_linien_vor_der_aenderung() {
    QVERIFY(!u->diagramm()->alte_linien.setzen(true));
    b_aendern("1");
    const Gezeichnet g = auswerten();
    QCOMPARE(int(g.alte.size()), 2);
    QCOMPARE(g.alte[0].von, QPoint(80, 540));
    QCOMPARE(g.alte[0].nach, QPoint(580, 140));  // the old supply p = 2x
    QCOMPARE(g.alte[1].von, QPoint(80, 240));
    QCOMPARE(g.alte[1].nach, QPoint(455, 540));  // the old demand, cut at the quantity axis
    for (const auto& l : g.alte) {
      QCOMPARE(l.stand.stiftfarbe, farbe::silber);
      QCOMPARE(l.stand.stiftbreite, 1);
    }
    // Beneath: recorded before the new supply line (80, 540) to (580, 340).
    QVERIFY(g.erste_neue >= 0);
    QVERIFY(g.erste_alte < g.erste_neue);
    QCOMPARE(diagrammtest::auswerten(grafik).linien[std::size_t(g.erste_neue)].nach, QPoint(580, 340));
    // The old equilibrium (0.375, 0.75) at pixel (268, 390).
    QCOMPARE(int(g.punkte.size()), 1);
    QCOMPARE(g.punkte[0].ecken, (std::vector<QPoint>{{265, 387}, {272, 394}}));
  }

  void zweite_aenderung_ersetzt_sie() {
    u->diagramm()->alte_linien.setzen(true);
    b_aendern("1");
    b_aendern("0.5");
    const Gezeichnet g = auswerten();
    QCOMPARE(int(g.alte.size()), 2);
    QCOMPARE(g.alte[0].nach, QPoint(580, 340));  // the state just before: p = x
  }

  // A cycle that changes no parameter (a scale, the button again) keeps the comparison in the picture.
  void ohne_aenderung_bleiben_sie() {
    u->diagramm()->alte_linien.setzen(true);
    b_aendern("1");
    u->klicken(u->kalvo()->Zeichnen);
    QCOMPARE(int(auswerten().alte.size()), 2);
  }

  void ausschalten_verlangt_neues_bild() {
    u->diagramm()->alte_linien.setzen(true);
    b_aendern("1");
    QVERIFY(u->diagramm()->alte_linien.setzen(false));
    aktualisieren();
    QVERIFY(auswerten().alte.empty());
    // Switching on again shows nothing old until the next change.
    QVERIFY(!u->diagramm()->alte_linien.setzen(true));
    aktualisieren();
    QVERIFY(auswerten().alte.empty());
  }

  // An old market the new axis ends cannot place is left out; the update cycle itself goes on.
  void zu_weit_draussen_ohne_fehler() {
    u->diagramm()->alte_linien.setzen(true);
    aendern(u->kalvo()->a_edit, "1e99");  // drawn in axis ends near 1E99
    aendern(u->kalvo()->a_edit, "0");     // back at 2.5 its start lies beyond 32-bit pixels
    QCOMPARE(u->dialoge.texte(ScriptDialoge::Art::stopmeldung), QStringList{});
    QVERIFY(auswerten().alte.empty());
    QVERIFY(auswerten().erste_neue >= 0);
  }

  void eine_lektion_vergleicht_mit_nichts() {
    u->diagramm()->alte_linien.setzen(true);
    b_aendern("1");
    Lektion l;
    l.b = 3;
    u->kalvo()->lektion_anwenden(l);
    QVERIFY(auswerten().alte.empty());
  }
};

KALVO_TEST(AlteLinienTest)
#include "alte_linien_test.moc"
