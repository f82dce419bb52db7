// The Dynamik page: model choice, alpha, start price, reset and the periods drawn into the diagram.
#include "diagram/graf.h"
#include "eingabe/eingabe.h"
#include "model/defs.h"
#include "model/eingaberegeln.h"
#include "model/lektion.h"
#include "platform/kern/zahlen.h"
#include "tests/eingabe/umgebung.h"
#include "tests/testlauf.h"

#include <QLabel>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>
#include <optional>
#include <tuple>

using namespace kalvo;

namespace {

// The segment of a period as the picture must hold it: mapped with the diagram's own mapping.
Umgebung::Linie erwartet(extended x1, extended p1, extended x2, extended p2, Farbe farbe) {
  return {x_pixel(x1), p_pixel(p1), x_pixel(x2), p_pixel(p2), farbe, 3};
}

bool gleich(const Umgebung::Linie& l, const Umgebung::Linie& e) {
  return l.x1 == e.x1 && l.y1 == e.y1 && l.x2 == e.x2 && l.y2 == e.y2 && l.farbe == e.farbe && l.breite == e.breite;
}

QString als_text(const Umgebung::Linie& l) {
  return QStringLiteral("(%1,%2)-(%3,%4) farbe %5 breite %6")
      .arg(l.x1)
      .arg(l.y1)
      .arg(l.x2)
      .arg(l.y2)
      .arg(l.farbe, 6, 16, QLatin1Char('0'))
      .arg(l.breite);
}

QColor textfarbe(const QComboBox* k) { return k->lineEdit()->palette().color(QPalette::Text); }

// The box as drawn, its text field blanked: frame and arrow only.
QImage rahmen_und_pfeil(QComboBox* k) {
  QImage bild = k->grab().toImage();
  QPainter maler(&bild);
  maler.fillRect(k->lineEdit()->geometry(), Qt::white);
  return bild;
}

}  // namespace

class DynamikSeiteTest : public QObject {
  Q_OBJECT
  std::unique_ptr<Umgebung> u;

  TKalvo* k() const { return u->kalvo(); }
  void modell_waehlen(int i) { u->klicken(k()->Modell()->knopf(i)); }

  // One click on "Schritt"; returns the lines it recorded.
  std::vector<Umgebung::Linie> schritt() {
    const std::size_t vorher = grafik.anzahl();
    u->klicken(k()->schritt());
    return Umgebung::linien(grafik, vorher);
  }

 private slots:
  void init() {
    u = std::make_unique<Umgebung>();
    QVERIFY(u->bereit());
  }
  void cleanup() { u.reset(); }

  void startzustand() {
    QCOMPARE(k()->Modell()->index(), 0);
    QCOMPARE(k()->Modell()->title(), QStringLiteral("Modell"));
    QCOMPARE(k()->Modell()->knopf(3)->text(), QStringLiteral("Walras - % - Modell"));
    QCOMPARE(k()->alpha_edit()->text(), QStringLiteral("0.5"));
    QCOMPARE(k()->alpha_edit()->index(), 0);
    QCOMPARE(k()->startpreis_edit()->text(), QStringLiteral("auto (p*/2)"));
    QCOMPARE(k()->startpreis_edit()->index(), 0);
    QCOMPARE(k()->LPeriode()->text(), QStringLiteral("Periode: "));
    QCOMPARE(k()->LMenge()->text(), QStringLiteral("Menge:"));
    QCOMPARE(k()->LPreis()->text(), QStringLiteral("Preis:"));
    QCOMPARE(k()->neustart()->text(), QStringLiteral("Preis zurücksetzen"));
    QCOMPARE(k()->schritt()->geometry(), QRect(152, 352, 105, 25));
    QCOMPARE(textfarbe(k()->alpha_edit()), QColor(192, 192, 192));
    QCOMPARE(periode, 0);
    QVERIFY(modell_cobweb && !modell_marshall && !modell_walras && !modell_walras_proz);
  }

  void fokusreihenfolge() {
    u->klicken(k()->Modell()->knopf(0));
    QVERIFY(Umgebung::hat_fokus(k()->Modell()->knopf(0)));
    for (QWidget* w :
         std::initializer_list<QWidget*>{k()->neustart(), k()->alpha_edit(), k()->startpreis_edit(), k()->schritt()}) {
      u->taste(Qt::Key_Tab);
      QVERIFY2(Umgebung::hat_fokus(w), qPrintable(w->objectName()));
    }
  }

  void cobweb_erste_schritte() {
    const auto linien = schritt();
    QCOMPARE(int(linien.size()), 2);
    const auto e1 = erwartet(0.1875L, 0.375L, 0.1875L, 1.125L, farbe::gruen);
    const auto e2 = erwartet(0.1875L, 1.125L, 0.5625L, 1.125L, farbe::gruen);
    QVERIFY2(gleich(linien[0], e1), qPrintable(als_text(linien[0])));
    QVERIFY2(gleich(linien[1], e2), qPrintable(als_text(linien[1])));
    QCOMPARE(k()->LPeriode()->text(), QStringLiteral("Periode: 1"));
    QCOMPARE(k()->LMenge()->text(), QStringLiteral("Menge = 0.5625"));
    QCOMPARE(k()->LPreis()->text(), QStringLiteral("Preis = 1.125"));
    QVERIFY(k()->LMenge()->width() >= k()->LMenge()->sizeHint().width());
    // the second period returns to the start: the built-in slopes have equal magnitude
    const auto zweite = schritt();
    QCOMPARE(int(zweite.size()), 2);
    QCOMPARE(k()->LPeriode()->text(), QStringLiteral("Periode: 2"));
    QCOMPARE(k()->LMenge()->text(), QStringLiteral("Menge = 0.1875"));
    QCOMPARE(k()->LPreis()->text(), QStringLiteral("Preis = 0.3750"));
    QCOMPARE(double(preis), 0.375);
    QCOMPARE(u->dialoge.anzahl(), 0);
  }

  // Supply slope 1 under the built-in demand diverges: by the 25th period a segment runs from far left of
  // the picture to far right of it, ends whose distance no int holds. Every period is still recorded and
  // shown (the sanitizer build stops at any overflow on the way).
  void divergenter_pfad_verlaesst_den_zahlbereich() {
    u->eingeben(k()->b_edit, QStringLiteral("1"));
    u->taste(Qt::Key_Tab);
    u->klicken(k()->neustart());
    std::int64_t weiteste = 0;
    for (int i = 0; i < 25; ++i) {
      const auto linien = schritt();
      QCOMPARE(int(linien.size()), 2);
      for (const auto& l : linien)
        weiteste = std::max({weiteste, std::abs(std::int64_t{l.x2} - l.x1), std::abs(std::int64_t{l.y2} - l.y1)});
    }
    QCOMPARE(k()->LPeriode()->text(), QStringLiteral("Periode: 25"));
    QVERIFY2(weiteste > std::numeric_limits<int>::max(), qPrintable(QString::number(weiteste)));
    QVERIFY(u->dialoge.anzahl(ScriptDialoge::Art::warnung) > 0);
    QCOMPARE(u->dialoge.anzahl(ScriptDialoge::Art::stopmeldung), 0);
    QVERIFY(!u->diagramm()->leinwand().isNull());
  }

  void farben_wechseln_data() {
    QTest::addColumn<int>("modell");
    QTest::addColumn<QList<uint>>("farben");
    QTest::newRow("Marshall") << 1 << QList<uint>{farbe::rot, farbe::blau, farbe::rot};
    QTest::newRow("Walras") << 2 << QList<uint>{farbe::rot, farbe::rot, farbe::rot};
    QTest::newRow("Walras-%") << 3 << QList<uint>{farbe::rot, farbe::blau, farbe::rot};
  }
  void farben_wechseln() {
    QFETCH(int, modell);
    QFETCH(QList<uint>, farben);
    modell_waehlen(modell);
    // a step before the reset: the colour follows the period count, which the reset sets back
    schritt();
    u->klicken(k()->neustart());
    QCOMPARE(periode, 0);
    for (int i = 0; i < farben.size(); ++i) {
      const Punkt von{menge, preis};
      const auto linien = schritt();
      QCOMPARE(int(linien.size()), 1);
      QCOMPARE(linien[0].farbe, Farbe(farben[i]));
      QCOMPARE(linien[0].breite, 3);
      QCOMPARE(linien[0].x1, x_pixel(von.x));
      QCOMPARE(linien[0].y1, p_pixel(von.p));
      QCOMPARE(linien[0].x2, x_pixel(menge));
      QCOMPARE(linien[0].y2, p_pixel(preis));
    }
    QCOMPARE(k()->LPeriode()->text(), QStringLiteral("Periode: 3"));
  }

  void walras_verlauf() {
    modell_waehlen(2);
    schritt();
    QCOMPARE(double(preis), 0.5625);
    QCOMPARE(double(menge), 0.28125);
    QCOMPARE(k()->LPreis()->text(), QStringLiteral("Preis = 0.5625"));
    schritt();
    QCOMPARE(double(preis), 0.65625);
    QCOMPARE(double(menge), 0.328125);
  }

  void modellwahl_und_alphafarbe() {
    modell_waehlen(1);
    QVERIFY(modell_marshall && !modell_cobweb && !modell_walras && !modell_walras_proz);
    QCOMPARE(textfarbe(k()->alpha_edit()), QColor(0, 0, 0));
    modell_waehlen(3);
    QVERIFY(modell_walras_proz && !modell_marshall);
    modell_waehlen(0);
    QVERIFY(modell_cobweb && !modell_walras_proz);
    QCOMPARE(textfarbe(k()->alpha_edit()), QColor(192, 192, 192));
  }

  void alphafeld_unter_cobweb_nur_mit_silberner_schrift() {
    // An ordinary box with silver text: frame and arrow as drawn for the start price box of the same size.
    QVERIFY(modell_cobweb);
    QCOMPARE(textfarbe(k()->alpha_edit()), QColor(192, 192, 192));
    QVERIFY(k()->alpha_edit()->isEnabled() && k()->alpha_edit()->isEditable());
    QCOMPARE(k()->alpha_edit()->size(), k()->startpreis_edit()->size());
    QCOMPARE(rahmen_und_pfeil(k()->alpha_edit()), rahmen_und_pfeil(k()->startpreis_edit()));
    u->eingeben(k()->alpha_edit(), QStringLiteral("0.25"));
    QCOMPARE(double(alpha), 0.25);
  }

  void marshall_zuruecksetzen() {
    modell_waehlen(1);
    const std::size_t vorher = grafik.anzahl();
    u->klicken(k()->neustart());
    QCOMPARE(double(preis), 0.375);
    QCOMPARE(double(menge), 0.5625);  // quantity demanded, not the market quantity 0.1875
    QCOMPARE(k()->LMenge()->text(), QStringLiteral("Menge = 0.5625"));
    QCOMPARE(k()->LPreis()->text(), QStringLiteral("Preis = 0.3750"));
    QCOMPARE(k()->LPeriode()->text(), QStringLiteral("Periode: 0"));
    // the red marker at the start point, on top of what is drawn
    bool marke = false;
    for (std::size_t i = vorher; i < grafik.anzahl(); ++i) {
      const auto op = grafik.operation(i);
      if (op.art == Bild::Operation::Art::rechteck)
        marke = std::abs((op.x1 + op.x2) / 2 - x_pixel(menge)) <= 1 &&
                std::abs((op.y1 + op.y2) / 2 - p_pixel(preis)) <= 1;
    }
    QVERIFY(marke);
    QCOMPARE(u->dialoge.anzahl(), 0);
  }

  void startpreis_zwei_negative_menge() {
    u->eingeben(k()->startpreis_edit(), "2");
    u->taste(Qt::Key_Tab);
    QCOMPARE(double(startpreis), 2.0);
    QCOMPARE(double(preis), 0.375);  // a typed start price waits for the reset
    QCOMPARE(u->dialoge.anzahl(), 0);
    u->klicken(k()->neustart());
    QCOMPARE(double(menge), -0.25);
    QCOMPARE(k()->LMenge()->text(), QStringLiteral("Menge = -0.2500"));
    QCOMPARE(k()->LPreis()->text(), QStringLiteral("Preis = 2.000"));
    QCOMPARE(u->dialoge.texte(), QStringList{"Negative Menge!"});
    QCOMPARE(u->dialoge.aufrufe[0].knoepfe, unsigned(knopf_ok | knopf_abbrechen));
  }

  void automatischer_startpreis() {
    for (auto [box, text] :
         {std::pair{k()->a_edit, "1"}, {k()->b_edit, "1"}, {k()->c_edit, "5"}, {k()->d_edit, "-1"}}) {
      u->eingeben(box, text);
    }
    u->klicken(k()->Zeichnen);
    QCOMPARE(double(gg_menge), 2.0);
    u->klicken(k()->startpreis_edit());
    u->taste(Qt::Key_Tab);
    QCOMPARE(double(startpreis), 1.5);
    QCOMPARE(double(preis), 1.5);
    QCOMPARE(double(menge), 1.0);  // half the equilibrium quantity
    QCOMPARE(k()->startpreis_edit()->text(), QStringLiteral("1.500"));
    QCOMPARE(k()->startpreis_edit()->index(), 0);
    u->klicken(k()->neustart());
    QCOMPARE(double(menge), 0.5);  // the market quantity at 1.5
    // the item stays selected: every later exit sets the automatic start values again
    schritt();
    QVERIFY(preis != 1.5L);
    u->klicken(k()->startpreis_edit());
    u->taste(Qt::Key_Tab);
    QCOMPARE(double(preis), 1.5);
    QCOMPARE(double(menge), 1.0);
    QCOMPARE(u->dialoge.anzahl(), 0);
  }

  // Markets whose equilibrium price the rounding of the largest term turns negative (-6E79 where a = 1E99
  // and c = 0): the automatic start price stays 0, a value the box accepts, on leaving the box and when a
  // lesson is opened, so the current price that a rejected text brings back is taken at the next exit,
  // and a lesson saved with a rejected text in the box falls back to it and opens again.
  void automatischer_startpreis_unter_null_data() {
    QTest::addColumn<QString>("markt");  // a b c d
    QTest::addColumn<bool>("lektion");   // set by opening a lesson of the market, else by leaving the box
    QTest::addRow("a = 1E99") << "1E99 3.7E34 0 -8" << false;
    QTest::addRow("klein") << "7.6E6 6.3E51 0 -8.1E24" << false;
    QTest::addRow("Lektion") << "3.2E-15 6 0 0" << true;
  }
  void automatischer_startpreis_unter_null() {
    QFETCH(QString, markt);
    QFETCH(bool, lektion);
    const QStringList teile = markt.split(QLatin1Char(' '));
    Lektion l;
    for (int i = 0; i < 4; ++i) QVERIFY(zahl_lesen(teile[i].toStdString(), *std::array{&l.a, &l.b, &l.c, &l.d}[i]));
    if (lektion) {
      l.seite = 1;
      k()->lektion_anwenden(l);
      QCOMPARE(u->dialoge.texte(), QStringList{"Negativer Preis!"});
      u->dialoge.aufrufe.clear();
    } else {
      std::tie(a, b, c, d) = std::tuple(l.a, l.b, l.c, l.d);
      u->klicken(k()->startpreis_edit());
      u->taste(Qt::Key_Tab);
      QCOMPARE(k()->startpreis_edit()->text(), QStringLiteral("0.000000"));
    }
    QVERIFY2(startpreis == 0, zahl_genau(startpreis).c_str());
    QVERIFY(preis == 0);

    u->eingeben(k()->startpreis_edit(), "x");
    u->taste(Qt::Key_Tab);
    QCOMPARE(u->dialoge.texte(), QStringList{"Wertebreich: 0 <= p <= 1E99"});
    extended gelesen = -1;
    QCOMPARE(wert_regel(k()->startpreis_edit()->text().toStdString(), bereich::startpreis, gelesen), int(wert_gueltig));

    u->eingeben(k()->startpreis_edit(), "x");
    Lektion gespeichert;
    const std::optional<Lektionsfehler> fehler = lektion_pruefen(lektion_eintraege(k()->lektion_erfassen()),
                                                                 gespeichert);
    QVERIFY2(!fehler, fehler ? fehler->schluessel.c_str() : "");
    QVERIFY(gespeichert.startpreis == extended(0));
  }

  void startpreis_abgelehnt() {
    schritt();  // the process moves on: preis 1.125, startpreis stays 0.375
    k()->kr_label()->setText(QStringLiteral("Konsumentenrente = 1"));
    u->eingeben(k()->startpreis_edit(), "-1");
    u->taste(Qt::Key_Tab);
    QCOMPARE(u->dialoge.texte(), QStringList{"Wertebreich: 0 <= p <= 1E99"});
    QCOMPARE(u->dialoge.aufrufe[0].knoepfe, unsigned(knopf_ok));
    QCOMPARE(double(startpreis), 0.375);
    QCOMPARE(k()->startpreis_edit()->text(), QStringLiteral("1.125"));  // the current price
    QVERIFY(Umgebung::hat_fokus(k()->startpreis_edit()));
    QCOMPARE(k()->kr_label()->text(), QStringLiteral("Konsumentenrente = "));
  }

  void modellwechsel_mitten_im_prozess() {
    schritt();
    QCOMPARE(double(menge), 0.5625);
    modell_waehlen(2);
    const auto linien = schritt();
    QCOMPARE(int(linien.size()), 1);
    // Walras continues from the point Cobweb reached
    QCOMPARE(linien[0].x1, x_pixel(0.5625L));
    QCOMPARE(linien[0].y1, p_pixel(1.125L));
    QCOMPARE(linien[0].farbe, farbe::rot);
    QCOMPARE(double(preis), 0.9375);
    QCOMPARE(double(menge), 0.28125);
    QCOMPARE(k()->LPeriode()->text(), QStringLiteral("Periode: 2"));
  }

  void alpha_verlassen_loescht_pfad() {
    modell_waehlen(1);
    schritt();
    const extended p = preis, x = menge;
    QVERIFY(!Umgebung::linien(grafik).empty());
    u->eingeben(k()->alpha_edit(), "0.25");
    QCOMPARE(double(alpha), 0.25);  // at once, while typing
    const auto generation = grafik.generation();
    // left towards the model choice: Tab would reach the start price box, whose exit restarts the process
    modell_waehlen(1);
    QVERIFY(grafik.generation() != generation);
    for (const auto& l : Umgebung::linien(grafik)) QVERIFY(l.breite != 3);
    QCOMPARE(double(preis), double(p));
    QCOMPARE(double(menge), double(x));
    QCOMPARE(periode, 1);
    // the next step draws on from the current point with the new speed
    const auto linien = schritt();
    QCOMPARE(linien[0].x1, x_pixel(x));
    QCOMPARE(periode, 2);
  }

  void alpha_texte_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("wert");
    QTest::newRow("number") << "0.8" << 0.8;
    QTest::newRow("negative") << "-2" << -2.0;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("not a number") << "abc" << 0.0;
    QTest::newRow("beyond range") << "1e5000" << 0.0;
  }
  void alpha_texte() {
    QFETCH(QString, text);
    QFETCH(double, wert);
    u->eingeben(k()->alpha_edit(), text);
    QCOMPARE(double(alpha), wert);
    QCOMPARE(u->dialoge.anzahl(), 0);
    // picking the item again gives 0.5
    u->taste(Qt::Key_Down);
    QCOMPARE(k()->alpha_edit()->index(), 0);
    QCOMPARE(double(alpha), 0.5);
  }
};

KALVO_TEST(DynamikSeiteTest)
#include "dynamik_test.moc"
