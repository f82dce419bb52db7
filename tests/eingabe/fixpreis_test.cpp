// The Fixpreis page: minimum and maximum price, excess supply, deadweight-loss triangle and redistribution.
#include "diagram/graf.h"
#include "eingabe/eingabe.h"
#include "model/defs.h"
#include "model/eingaberegeln.h"
#include "model/lektion.h"
#include "platform/hinweise.h"
#include "platform/kern/zahlen.h"
#include "tests/eingabe/steuern_hilfen.h"
#include "tests/eingabe/umgebung.h"
#include "tests/testlauf.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>
#include <array>
#include <memory>
#include <optional>

using namespace kalvo;

class FixpreisSeiteTest : public QObject {
  Q_OBJECT
  std::unique_ptr<Umgebung> u;

  void preis_waehlen(int eintrag) {
    u->klicken(u->kalvo()->fixpreis_box());
    u->taste(eintrag == 0 ? Qt::Key_Up : Qt::Key_Down);
    QCOMPARE(u->kalvo()->fixpreis_box()->index(), eintrag);
  }

 private slots:
  void init() {
    u = std::make_unique<Umgebung>();
    QVERIFY(u->bereit());
    QCOMPARE(double(x_max), 1.0);
    QCOMPARE(double(p_max), 2.5);
  }
  void cleanup() { u.reset(); }

  void aufbau_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QRect>("ort");  // width and height 0: a label, as wide as its text
    QTest::addColumn<QString>("vorlesename");
    QTest::addColumn<QString>("beschreibung");
    const QString seite = "Einen Mindest- oder Höchstpreis setzen";
    QTest::addRow("Fixpreis") << "fixpreis_label"
                              << "Fixpreis" << QRect(32, 56, 0, 0) << "Fixpreis"
                              << "Preis";
    QTest::addRow("Box") << "fixpreis_box"
                         << "auto (Mindestpreis)" << QRect(88, 53, 169, 24) << "Fixpreis" << seite;
    QTest::addRow("setzen") << "fixpreis_setzen_button"
                            << "Preis setzen" << QRect(88, 80, 169, 25) << "Preis setzen" << seite;
    QTest::addRow("Überschuss") << "aue_label"
                                << "Angebotsüberschuß =" << QRect(16, 128, 0, 0) << "Angebotsüberschuß =" << seite;
    QTest::addRow("Gruppe") << "GroupBox2"
                            << "Rentenkonzept" << QRect(16, 192, 225, 165) << "Rentenkonzept" << seite;
    QTest::addRow("Verlust") << "all_verlust_button"
                             << "Allokationsverlust einzeichnen" << QRect(8, 28, 209, 25)
                             << "Allokationsverlust einzeichnen" << seite;
    QTest::addRow("Umverteilung") << "umv_button"
                                  << "Umverteilung einzeichnen" << QRect(8, 60, 209, 25) << "Umverteilung einzeichnen"
                                  << seite;
    QTest::addRow("PR") << "Button1"
                        << "Produzentenrente" << QRect(8, 92, 209, 25) << "Produzentenrente" << seite;
    QTest::addRow("KR") << "Button2"
                        << "Konsumentenrente" << QRect(8, 124, 209, 25) << "Konsumentenrente" << seite;
  }
  void aufbau() {
    QFETCH(QString, name);
    QFETCH(QRect, ort);
    QWidget* w = u->element(name.toLatin1().constData());
    QVERIFY(w != nullptr);
    QVERIFY(u->kalvo()->fixpr->isAncestorOf(w));
    QTEST(sichtbarer_text(w), "text");
    if (ort.isEmpty())
      QCOMPARE(w->pos(), ort.topLeft());
    else
      QCOMPARE(w->geometry(), ort);
    QTEST(name_fuer_vorleser(w), "vorlesename");
    QTEST(w->accessibleDescription(), "beschreibung");
  }

  void startzustand() {
    TKalvo* k = u->kalvo();
    QCOMPARE(k->fixpreis_box()->count(), 2);
    QCOMPARE(k->fixpreis_box()->itemText(1), QStringLiteral("auto (Höchstpreis)"));
    QCOMPARE(k->fixpreis_box()->index(), 0);
    QCOMPARE(hinweis(k->fixpreis_label()), QStringLiteral("Preis"));
    QVERIFY(!k->all_verlust_button()->isEnabled());
    QVERIFY(!k->umv_button()->isEnabled());
    QVERIFY(k->Button1()->isEnabled());
    QCOMPARE(double(fixpreis), 0.0);
  }

  void fokusreihenfolge() {
    TKalvo* k = u->kalvo();
    u->klicken(k->fixpreis_box());
    u->taste(Qt::Key_Tab);
    QVERIFY(Umgebung::hat_fokus(k->fixpreis_setzen_button()));
    u->taste(Qt::Key_Tab);  // the two drawing buttons are still disabled
    QVERIFY(Umgebung::hat_fokus(k->Button1()));
    u->klicken(k->fixpreis_setzen_button());
    u->taste(Qt::Key_Tab);
    QVERIFY(Umgebung::hat_fokus(k->all_verlust_button()));
    u->taste(Qt::Key_Tab);
    QVERIFY(Umgebung::hat_fokus(k->umv_button()));
    u->taste(Qt::Key_Tab);
    QVERIFY(Umgebung::hat_fokus(k->Button1()));
    u->taste(Qt::Key_Tab);
    QVERIFY(Umgebung::hat_fokus(k->Button2()));
  }

  // The default market (x* = 0.375, p* = 0.75) under the two automatic prices, through all three figures.
  void auto_preis_data() {
    QTest::addColumn<int>("eintrag");
    QTest::addColumn<double>("preis");
    QTest::addColumn<QString>("ueberschuss");
    QTest::addColumn<int>("zeile");  // pixel row of the fixed price
    QTest::addRow("Mindestpreis") << 0 << 1.125 << "0.3750" << 315;
    QTest::addRow("Höchstpreis") << 1 << 0.375 << "-0.3750" << 465;
  }
  void auto_preis() {
    QFETCH(int, eintrag);
    QFETCH(int, zeile);
    TKalvo* k = u->kalvo();
    if (eintrag != 0) preis_waehlen(eintrag);
    const QString boxtext = k->fixpreis_box()->text();
    std::size_t vorher = grafik.anzahl();
    u->klicken(k->fixpreis_setzen_button());

    QCOMPARE(u->dialoge.anzahl(), 0);
    QTEST(double(fixpreis), "preis");
    QCOMPARE(double(gg_menge), 0.1875);
    QFETCH(QString, ueberschuss);
    QCOMPARE(k->aue_label()->text(), "Angebotsüberschuß = " + ueberschuss);
    QVERIFY(k->aue_label()->width() >= k->aue_label()->sizeHint().width());
    QCOMPARE(k->fixpreis_box()->text(), boxtext);
    QVERIFY(!Umgebung::hat_fokus(k->fixpreis_box()));
    const std::vector<Umgebung::Linie> linie = Umgebung::linien(grafik, vorher);
    QCOMPARE(linie.size(), std::size_t(1));
    QCOMPARE(QRect(QPoint(linie[0].x1, linie[0].y1), QPoint(linie[0].x2, linie[0].y2)),
             QRect(QPoint(80, zeile), QPoint(580, zeile)));
    QCOMPARE(linie[0].farbe, farbe::blau);
    QCOMPARE(linie[0].breite, 3);
    QVERIFY(k->all_verlust_button()->isEnabled());
    QVERIFY(k->umv_button()->isEnabled());

    vorher = grafik.anzahl();
    u->klicken(k->all_verlust_button());
    std::vector<Flaeche> f = flaechen(grafik, vorher);
    QCOMPARE(f.size(), std::size_t(1));
    QVERIFY(f[0].polygon);
    // From the supply line up to the demand line at the traded quantity, then to the equilibrium.
    QCOMPARE(f[0].ecken, (std::vector<QPoint>{{174, 465}, {174, 315}, {268, 390}}));
    QCOMPARE(f[0].pinsel, farbe::schwarz);
    QCOMPARE(f[0].stil, Pinselstil::rueckwaerts_diagonal);
    QVERIFY(!k->all_verlust_button()->isEnabled());
    QVERIFY(k->umv_button()->isEnabled());

    vorher = grafik.anzahl();
    u->klicken(k->umv_button());
    f = flaechen(grafik, vorher);
    QCOMPARE(f.size(), std::size_t(1));
    QVERIFY(!f[0].polygon);
    QCOMPARE(f[0].ecken, (std::vector<QPoint>{{80, zeile}, {174, 390}}));
    QCOMPARE(f[0].stift, farbe::aqua);
    QCOMPARE(f[0].pinsel, farbe::aqua);
    QCOMPARE(f[0].stil, Pinselstil::vorwaerts_diagonal);
    QVERIFY(!k->umv_button()->isEnabled());
    QCOMPARE(u->dialoge.anzahl(), 0);

    // The update cycle leaves both buttons as they are.
    u->klicken(k->Zeichnen);
    QVERIFY(!k->all_verlust_button()->isEnabled());
  }

  // Markets whose minimum price the rounding of the largest term would carry past a bound of the box's
  // range (1E99 + 6E79, -3E79, -2E-13; the maximum price cannot leave it): the price stays a value the box accepts, so the text a rejected
  // input brings back is taken at the next press, and a lesson saved with a rejected text in the box
  // falls back to it and opens again.
  void auto_preis_an_der_grenze_data() {
    QTest::addColumn<QString>("markt");  // a b c d
    QTest::addColumn<bool>("oben");      // the price is the upper bound 1E99, else 0
    QTest::addRow("über 1E99") << "8.7E53 3.0E69 1E99 -2.6E30" << true;
    QTest::addRow("über 1E99, d = 0") << "3.0E13 7.4E76 1E99 0" << true;
    QTest::addRow("unter 0, a = 1E99") << "1E99 3.7E34 0 -8" << false;
    QTest::addRow("unter 0, klein") << "7.6E6 6.3E51 0 -8.1E24" << false;
    QTest::addRow("unter 0, c > 0") << "2.0E88 5.4E74 5 -1.0E53" << false;
  }
  void auto_preis_an_der_grenze() {
    QFETCH(QString, markt);
    QFETCH(bool, oben);
    const extended preis = oben ? bereich::fixpreis.obergrenze : bereich::fixpreis.untergrenze;
    TKalvo* k = u->kalvo();
    const QStringList teile = markt.split(QLatin1Char(' '));
    for (int i = 0; i < 4; ++i) QVERIFY(zahl_lesen(teile[i].toStdString(), *std::array{&a, &b, &c, &d}[i]));
    u->klicken(k->fixpreis_setzen_button());
    QVERIFY2(fixpreis == preis, zahl_genau(fixpreis).c_str());

    u->eingeben(k->fixpreis_box(), "x");
    u->klicken(k->fixpreis_setzen_button());
    QCOMPARE(u->dialoge.texte(ScriptDialoge::Art::warnung), QStringList{"Wertebereich: 0 <= p <= 1E99"});
    extended gelesen = -1;
    QCOMPARE(wert_regel(k->fixpreis_box()->text().toStdString(), bereich::fixpreis, gelesen), int(wert_gueltig));

    u->eingeben(k->fixpreis_box(), "x");
    Lektion l;
    const std::optional<Lektionsfehler> fehler = lektion_pruefen(lektion_eintraege(k->lektion_erfassen()), l);
    QVERIFY2(!fehler, fehler ? fehler->schluessel.c_str() : "");
    QVERIFY(l.fixpreis == preis);
  }

  void getippter_preis() {
    TKalvo* k = u->kalvo();
    u->eingeben(k->fixpreis_box(), "1");
    u->klicken(k->fixpreis_setzen_button());
    QCOMPARE(u->dialoge.anzahl(), 0);
    QCOMPARE(double(fixpreis), 1.0);
    QCOMPARE(double(gg_menge), 0.25);
    QCOMPARE(k->aue_label()->text(), QStringLiteral("Angebotsüberschuß = 0.2500"));
    QCOMPARE(k->fixpreis_box()->text(), QStringLiteral("1"));
  }

  // A rejected text at the first use: the previous price 0 is set and shown.
  void abgelehnter_preis_data() {
    QTest::addColumn<QString>("text");
    QTest::addRow("Buchstaben") << "abc";
    QTest::addRow("negativ") << "-0.5";
    QTest::addRow("leer") << "";
    QTest::addRow("zu gross") << "1.1E99";
  }
  void abgelehnter_preis() {
    QFETCH(QString, text);
    TKalvo* k = u->kalvo();
    u->eingeben(k->fixpreis_box(), text);
    const std::size_t vorher = grafik.anzahl();
    u->klicken(k->fixpreis_setzen_button());

    QCOMPARE(u->dialoge.texte(), QStringList{"Wertebereich: 0 <= p <= 1E99"});
    QCOMPARE(u->dialoge.aufrufe[0].knoepfe, unsigned(knopf_ok));
    QCOMPARE(k->fixpreis_box()->text(), QStringLiteral("0.000000"));
    QVERIFY(Umgebung::hat_fokus(k->fixpreis_box()));
    QCOMPARE(double(fixpreis), 0.0);
    QCOMPARE(double(gg_menge), 0.0);
    QCOMPARE(k->aue_label()->text(), QStringLiteral("Angebotsüberschuß = -0.7500"));
    const std::vector<Umgebung::Linie> linie = Umgebung::linien(grafik, vorher);
    QCOMPARE(linie.size(), std::size_t(1));
    QCOMPARE(QRect(QPoint(linie[0].x1, linie[0].y1), QPoint(linie[0].x2, linie[0].y2)),
             QRect(QPoint(80, 540), QPoint(580, 540)));
    QVERIFY(k->all_verlust_button()->isEnabled());
    // The input check empties the surplus labels of the Steuern page as well.
    QCOMPARE(k->kr_label()->text(), QStringLiteral("Konsumentenrente = "));
  }

  void abgelehnt_nach_gueltigem() {
    TKalvo* k = u->kalvo();
    u->klicken(k->fixpreis_setzen_button());  // 1.125
    u->eingeben(k->fixpreis_box(), "x");
    u->klicken(k->fixpreis_setzen_button());
    QCOMPARE(u->dialoge.anzahl(), 1);
    QCOMPARE(k->fixpreis_box()->text(), QStringLiteral("1.125"));
    QCOMPARE(k->aue_label()->text(), QStringLiteral("Angebotsüberschuß = 0.3750"));
  }

  // An update cycle in between gives gg_menge the equilibrium back: the triangle shrinks to a point.
  void aktualisieren_dazwischen() {
    TKalvo* k = u->kalvo();
    u->klicken(k->fixpreis_setzen_button());
    u->klicken(k->Zeichnen);
    QCOMPARE(double(gg_menge), 0.375);
    const std::size_t vorher = grafik.anzahl();
    u->klicken(k->all_verlust_button());
    const std::vector<Flaeche> f = flaechen(grafik, vorher);
    QCOMPARE(f.size(), std::size_t(1));
    QCOMPARE(f[0].ecken, (std::vector<QPoint>{{268, 390}, {268, 390}, {268, 390}}));
  }

  // A price whose pixel row fits no integer: the numbers are set, the line faults, the buttons stay.
  void preis_ausserhalb_jeder_zeile() {
    TKalvo* k = u->kalvo();
    u->eingeben(k->fixpreis_box(), "1E99");
    u->klicken(k->fixpreis_setzen_button());
    QCOMPARE(u->dialoge.texte(), QStringList{"Fehler bei Fließkommaoperation."});
    QCOMPARE(double(fixpreis), 1E99);
    QVERIFY(k->aue_label()->text().startsWith("Angebotsüberschuß = "));
    QVERIFY(k->aue_label()->text().contains("E"));  // a magnitude near 1E99 in exponent form
    QVERIFY(!k->all_verlust_button()->isEnabled());
    QVERIFY(!k->umv_button()->isEnabled());
  }

  // b = d = 0: the equilibrium price divides by zero before anything changes.
  void keine_steigung() {
    TKalvo* k = u->kalvo();
    b = 0;
    d = 0;
    u->klicken(k->fixpreis_setzen_button());
    QCOMPARE(u->dialoge.texte(ScriptDialoge::Art::stopmeldung).size(), 1);
    QCOMPARE(double(fixpreis), 0.0);
    QCOMPARE(k->aue_label()->text(), QStringLiteral("Angebotsüberschuß ="));
    QVERIFY(!k->all_verlust_button()->isEnabled());
  }
};

KALVO_TEST(FixpreisSeiteTest)
#include "fixpreis_test.moc"
