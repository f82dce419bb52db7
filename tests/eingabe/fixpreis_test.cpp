// The Fixpreis page: minimum and maximum price, excess supply, deadweight-loss triangle and redistribution.
#include "diagram/graf.h"
#include "eingabe/eingabe.h"
#include "model/defs.h"
#include "platform/hinweise.h"
#include "tests/eingabe/steuern_hilfen.h"
#include "tests/eingabe/umgebung.h"
#include "tests/testlauf.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>
#include <memory>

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
