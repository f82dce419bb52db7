// A lesson put into the input window and taken back out: every field lands in its box and variable,
// the picture and the labels are those of the same values typed by hand, and nothing of the previous
// market or of a half-typed box survives.
#include "diagram/graf.h"
#include "eingabe/eingabe.h"
#include "model/defs.h"
#include "model/lektion.h"
#include "tests/eingabe/umgebung.h"
#include "tests/testlauf.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <cfloat>
#include <memory>

using namespace kalvo;

Q_DECLARE_METATYPE(kalvo::Lektion)

namespace {

// Every recorded operation with all its fields: two pictures are the same when these lists are.
QStringList operationen(const Bild& bild) {
  QStringList t;
  for (std::size_t i = 0; i < bild.anzahl(); ++i) {
    const Bild::Operation o = bild.operation(i);
    QString zeile = QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9")
                        .arg(int(o.art))
                        .arg(o.farbe)
                        .arg(o.breite)
                        .arg(int(o.stiftstil))
                        .arg(int(o.pinselstil))
                        .arg(o.x1)
                        .arg(o.y1)
                        .arg(o.x2)
                        .arg(o.y2);
    for (const QPoint& p : o.punkte) zeile += QStringLiteral(" (%1,%2)").arg(p.x()).arg(p.y());
    t << zeile + QLatin1Char(' ') + o.text + QStringLiteral(" %1 %2").arg(o.pixelhoehe).arg(o.fett);
  }
  return t;
}

QStringList ergebnislabels(const TKalvo& k) {
  QStringList t;
  for (const QLabel* l :
       {k.Gleichgewichtsmenge, k.Gleichgewichtspreis, k.LPeriode(), k.LMenge(), k.LPreis(), k.kr_label(), k.pr_label(),
        k.krns_label(), k.prns_label(), k.inzidenz_label(), k.allverlust_label(), k.steuerumsatz_label(),
        k.Elast_label(), k.umsatz_label(), k.aue_label()})
    t << l->text().trimmed();  // the input check writes the bare surplus texts with a blank more
  return t;
}

Lektion gemischt() {
  Lektion l;
  l.a = 1.0L / 3;
  l.b = 0.7L;
  l.c = 3;
  l.d = -1.0L / 7;
  l.preisachse = {-1, 2.0L / 3};
  l.mengenachse = {7, 0};
  l.gitter = true;
  l.modell = 2;
  l.alpha = 0.25L;
  l.startpreis = 0.1L;
  l.steuersatz = -0.3L;
  l.angebotssteuer = true;
  l.elast_angebot = true;
  l.elast_menge = 1.0L / 9;
  l.fixpreisart = Fixpreisart::eingegeben;
  l.fixpreis = 1E99L;
  l.seite = 2;
  return l;
}

}  // namespace

class LektionFensterTest : public QObject {
  Q_OBJECT
  std::unique_ptr<Umgebung> u;

 private slots:
  void init() {
    u = std::make_unique<Umgebung>();
    QVERIFY(u->bereit());
  }
  void cleanup() { u.reset(); }

  void hinein_und_heraus_data() {
    QTest::addColumn<Lektion>("lektion");
    QTest::newRow("eingebauter markt") << Lektion{};
    QTest::newRow("jede auswahl anders") << gemischt();
    Lektion l = gemischt();
    l.modell = 1;
    l.alpha = 0.5L;  // the item of the box
    l.startpreis.reset();
    l.steuersatz.reset();
    l.fixpreisart = Fixpreisart::hoechstpreis;
    l.fixpreis = 0;
    l.preisachse = {-1, 0.5L};  // typed, although an item reads the same
    l.seite = 3;
    QTest::newRow("automatische werte") << l;
  }
  void hinein_und_heraus() {
    QFETCH(Lektion, lektion);
    TKalvo* k = u->kalvo();
    k->lektion_anwenden(lektion);
    QVERIFY(k->lektion_erfassen() == lektion);
    // The variables hold the lesson's values exactly, the parameter boxes show them by the display rule.
    QVERIFY(a == lektion.a && b == lektion.b && c == lektion.c && d == lektion.d);
    QCOMPARE(k->d_edit->text(), zahl_anzeige(lektion.d));
    QVERIFY(!k->d_edit->vom_benutzer_geaendert());
    QCOMPARE(k->Werte->currentIndex(), lektion.seite);
    QCOMPARE(gitter, lektion.gitter);
    QCOMPARE(alpha == lektion.alpha, true);
    QCOMPARE(k->Modell()->index(), lektion.modell);
    QCOMPARE(angebotssteuer, lektion.angebotssteuer);
    QCOMPARE(periode, 0);
    QVERIFY(u->dialoge.texte().isEmpty());
  }

  // The same market typed by hand gives the same picture and labels as the lesson.
  void wie_von_hand_getippt() {
    TKalvo* k = u->kalvo();
    const auto tippen = [this](QWidget* box, const char* text) {
      u->eingeben(box, QString::fromLatin1(text));
      u->taste(Qt::Key_Tab);
    };
    tippen(k->a_edit, "0.5");
    tippen(k->b_edit, "0.25");
    tippen(k->c_edit, "4");
    tippen(k->d_edit, "-0.5");
    tippen(k->pskala, "5");
    tippen(k->xskala, "8");
    u->klicken(k->Zeichnen);
    u->eingeben(k->Wert_edit(), "3");
    QCOMPARE(u->dialoge.texte(), QStringList{});
    const QStringList bild_von_hand = operationen(grafik);
    const QStringList labels_von_hand = ergebnislabels(*k);
    const int schieber_von_hand = k->Schieber()->value();
    // The automatic start price of this market, and the process reset to it.
    u->klicken(k->startpreis_edit());
    u->taste(Qt::Key_Tab);
    u->klicken(k->neustart());
    const extended startpreis_von_hand = startpreis, menge_von_hand = menge;

    u.reset();
    u = std::make_unique<Umgebung>();
    QVERIFY(u->bereit());
    Lektion l;
    l.a = 0.5L;
    l.b = 0.25L;
    l.c = 4;
    l.d = -0.5L;
    l.preisachse = {-1, 5};
    l.mengenachse = {-1, 8};
    l.elast_menge = 3;
    l.seite = 1;
    u->kalvo()->lektion_anwenden(l);
    QCOMPARE(operationen(grafik), bild_von_hand);
    QStringList labels = ergebnislabels(*u->kalvo());
    QCOMPARE(labels, labels_von_hand);
    QVERIFY(startpreis == startpreis_von_hand && menge == menge_von_hand);
    QCOMPARE(u->kalvo()->Schieber()->value(), schieber_von_hand);
  }

  // A text typed but not yet left belongs to the old lesson: its check and notice never come.
  void halb_getippter_text_verfaellt() {
    TKalvo* k = u->kalvo();
    u->eingeben(k->b_edit, "abc");
    Lektion l;
    l.b = 3;
    k->lektion_anwenden(l);
    const std::size_t nach_dem_oeffnen = grafik.anzahl();
    u->klicken(k->c_edit);
    u->taste(Qt::Key_Tab);
    QCOMPARE(u->dialoge.texte(), QStringList{});
    QVERIFY(b == 3);
    QCOMPARE(k->b_edit->text(), QStringLiteral("3.000"));
    // Leaving c_edit draws its own notice; b_edit's exit never ran.
    QCOMPARE(Umgebung::texte(grafik, nach_dem_oeffnen).count(QStringLiteral("Aktualisieren!")), 1);
  }

  void ergebnisse_des_alten_marktes_verschwinden() {
    TKalvo* k = u->kalvo();
    u->klicken(k->asteuer_button());
    u->klicken(k->fixpreis_setzen_button());
    u->klicken(k->schritt());
    QVERIFY(k->all_verlust_button()->isEnabled());
    QCOMPARE(periode, 1);
    const int zuvor = int(u->dialoge.aufrufe.size());
    k->lektion_anwenden(Lektion{});
    QCOMPARE(int(u->dialoge.aufrufe.size()), zuvor);
    QCOMPARE(k->steuerumsatz_label()->text(), QStringLiteral("Steuereinnahme ="));
    QCOMPARE(k->aue_label()->text(), QStringLiteral("Angebotsüberschuß ="));
    QCOMPARE(k->LPeriode()->text(), QStringLiteral("Periode: "));
    QVERIFY(!k->all_verlust_button()->isEnabled() && !k->umv_button()->isEnabled());
    QCOMPARE(periode, 0);
    // The picture is the update cycle's alone: no tax line, no fixed-price line, no period path.
    for (const Umgebung::Linie& l : Umgebung::linien(grafik)) QVERIFY(l.breite == 1 && l.farbe == farbe::schwarz);
  }

  // Values the boxes accept but the arithmetic cannot draw end as typed values would: one stop message,
  // and the typed start price is the one the box shows, as leaving the box would have made it.
  void fehler_im_aktualisieren() {
    Lektion l;
    l.b = 0;
    l.d = 0;
    l.startpreis = 2;
    u->kalvo()->lektion_anwenden(l);
    QCOMPARE(u->dialoge.texte(ScriptDialoge::Art::stopmeldung), QStringList{"Fließkommadivision durch Null."});
    QVERIFY(b == 0 && d == 0);
    QCOMPARE(u->kalvo()->startpreis_edit()->text(), QStringLiteral("2"));
    QCOMPARE(double(startpreis), 2.0);
  }
};

KALVO_TEST(LektionFensterTest)
#include "lektion_test.moc"
