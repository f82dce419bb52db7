// The Steuern page: surplus triangles, the quantity tax on either side, the tax rate's check and reset.
#include "diagram/graf.h"
#include "eingabe/eingabe.h"
#include "model/defs.h"
#include "tests/eingabe/steuern_hilfen.h"
#include "tests/eingabe/umgebung.h"
#include "tests/testlauf.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>
#include <cmath>
#include <initializer_list>
#include <memory>

using namespace kalvo;

class SteuernSeiteTest : public QObject {
  Q_OBJECT
  std::unique_ptr<Umgebung> u;

  void steuersatz_tippen(const QString& t) { u->eingeben(u->kalvo()->steuersatz_box(), t); }

 private slots:
  void init() {
    u = std::make_unique<Umgebung>();
    QVERIFY(u->bereit());
    // The built-in market's axis ends, on which every pixel below depends.
    QCOMPARE(double(x_max), 1.0);
    QCOMPARE(double(p_max), 2.5);
  }
  void cleanup() { u.reset(); }

  // What the page shows before anything was pressed, and what a screen reader hears.
  void aufbau_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QPoint>("ort");
    QTest::addColumn<QString>("vorlesename");
    QTest::addRow("Steuersatz") << "steuersatz_beschriftung"
                                << "Steuersatz" << QPoint(24, 27) << "Steuersatz";
    QTest::addRow("Box") << "steuersatz_box"
                         << "auto (p*/5)" << QPoint(104, 24) << "Steuersatz";
    QTest::addRow("PR-Knopf") << "prente_button"
                              << "Produzentenrente" << QPoint(24, 64) << "Produzentenrente";
    QTest::addRow("KR-Knopf") << "krente_button"
                              << "Konsumentenrente" << QPoint(24, 96) << "Konsumentenrente";
    QTest::addRow("N-Knopf") << "nsteuer_button"
                             << "Nachfrage-Steuer" << QPoint(24, 128) << "Nachfrage-Steuer";
    QTest::addRow("A-Knopf") << "asteuer_button"
                             << "Angebots-Steuer" << QPoint(24, 160) << "Angebots-Steuer";
    QTest::addRow("kr") << "kr_label"
                        << "Konsumentenrente = " << QPoint(24, 200) << "Konsumentenrente = ";
    QTest::addRow("pr") << "pr_label"
                        << "Produzentenrente =" << QPoint(24, 216) << "Produzentenrente =";
    QTest::addRow("Gruppe") << "GroupBox1"
                            << "nach Steuer" << QPoint(24, 248) << "nach Steuer";
    QTest::addRow("krns") << "krns_label"
                          << "Konsumentenrente = " << QPoint(16, 20) << "Konsumentenrente = ";
    QTest::addRow("prns") << "prns_label"
                          << "Produzentenrente =" << QPoint(16, 40) << "Produzentenrente =";
    QTest::addRow("inzidenz") << "inzidenz_label"
                              << "Steuerinzidenz =" << QPoint(16, 60) << "Steuerinzidenz =";
    QTest::addRow("verlust") << "allverlust_label"
                             << "Allokationsverlust =" << QPoint(16, 80) << "Allokationsverlust =";
    QTest::addRow("umsatz") << "steuerumsatz_label"
                            << "Steuereinnahme =" << QPoint(16, 100) << "Steuereinnahme =";
  }
  void aufbau() {
    QFETCH(QString, name);
    QWidget* w = u->element(name.toLatin1().constData());
    QVERIFY(w != nullptr);
    QVERIFY(u->kalvo()->TabSheet3->isAncestorOf(w));
    QTEST(sichtbarer_text(w), "text");
    QTEST(w->pos(), "ort");
    QTEST(name_fuer_vorleser(w), "vorlesename");
    QCOMPARE(w->accessibleDescription(), QStringLiteral("Renten und Mengensteuern analysieren"));
    if (auto* l = qobject_cast<QLabel*>(w)) QVERIFY(l->width() >= l->sizeHint().width());
  }

  void fokusreihenfolge() {
    TKalvo* k = u->kalvo();
    u->klicken(k->krente_button());
    for (QWidget* naechstes : std::initializer_list<QWidget*>{k->prente_button(), k->steuersatz_box(),
                                                              k->nsteuer_button(), k->asteuer_button()}) {
      u->taste(Qt::Key_Tab);
      QVERIFY2(Umgebung::hat_fokus(naechstes), qPrintable(naechstes->objectName()));
    }
    // Enter presses the focused button.
    u->taste(Qt::Key_Return);
    QCOMPARE(k->inzidenz_label()->text(), QStringLiteral("Steuerinzidenz = 50.00%"));
  }

  // Both surplus buttons of this page and their twins on the Fixpreis page.
  void rente_data() {
    QTest::addColumn<QString>("knopf");
    QTest::addColumn<QString>("label");
    QTest::addColumn<quint32>("farbe");
    QTest::addColumn<QPoint>("ecke1");
    QTest::addColumn<QString>("text");
    const QString kr = "Konsumentenrente = 0.1406", pr = "Produzentenrente = 0.1406";
    const quint32 blau = farbe::blau, gruen = farbe::gruen;
    QTest::addRow("Konsumentenrente") << "krente_button"
                                      << "kr_label" << blau << QPoint(80, 240) << kr;
    QTest::addRow("Produzentenrente") << "prente_button"
                                      << "pr_label" << gruen << QPoint(80, 540) << pr;
    QTest::addRow("Fixpreis: Konsumentenrente") << "Button2"
                                                << "kr_label" << blau << QPoint(80, 240) << kr;
    QTest::addRow("Fixpreis: Produzentenrente") << "Button1"
                                                << "pr_label" << gruen << QPoint(80, 540) << pr;
  }
  void rente() {
    QFETCH(QString, knopf);
    QFETCH(QString, label);
    QFETCH(quint32, farbe);
    QFETCH(QPoint, ecke1);
    const std::size_t vorher = grafik.anzahl();
    u->klicken(u->element(knopf.toLatin1().constData()));

    const std::vector<Flaeche> f = flaechen(grafik, vorher);
    QCOMPARE(f.size(), std::size_t(1));
    QVERIFY(f[0].polygon);
    QCOMPARE(f[0].ecken, (std::vector<QPoint>{ecke1, {80, 390}, {268, 390}}));
    QCOMPARE(f[0].stift, farbe);
    QCOMPARE(f[0].pinsel, farbe);
    QCOMPARE(f[0].stil, Pinselstil::rueckwaerts_diagonal);
    // Both market lines are drawn again over the hatching.
    std::size_t polygon_an = vorher;
    while (grafik.operation(polygon_an).art != Bild::Operation::Art::polygon) ++polygon_an;
    bool angebot = false, nachfrage = false;
    for (const Umgebung::Linie& l : Umgebung::linien(grafik, polygon_an)) {
      angebot |= l.x1 == 80 && l.y1 == 540 && l.x2 == 580 && l.y2 == 140 && l.farbe == farbe::schwarz;
      nachfrage |= l.x1 == 80 && l.y1 == 240 && l.x2 == 455 && l.y2 == 540 && l.farbe == farbe::schwarz;
    }
    QVERIFY(angebot);
    QVERIFY(nachfrage);
    QTEST(u->element<QLabel>(label.toLatin1().constData())->text(), "text");
    QCOMPARE(u->dialoge.anzahl(), 0);
  }

  void rente_zweimal() {
    u->klicken(u->kalvo()->krente_button());
    const std::size_t vorher = grafik.anzahl();
    u->klicken(u->kalvo()->krente_button());
    QCOMPARE(flaechen(grafik, vorher).size(), std::size_t(1));
    QCOMPARE(u->kalvo()->kr_label()->text(), QStringLiteral("Konsumentenrente = 0.1406"));
  }

  // Typed rate 0.5 on the default market: both sides give the same five numbers.
  void steuer_data() {
    QTest::addColumn<QString>("knopf");
    QTest::addColumn<double>("steuerpreis");
    QTest::addColumn<quint32>("farbe");
    QTest::addColumn<QPoint>("linie_ende");
    QTest::addRow("Angebots-Steuer") << "asteuer_button" << 1.0 << quint32(farbe::dunkelrot) << QPoint(580, 40);
    QTest::addRow("Nachfrage-Steuer") << "nsteuer_button" << 0.5 << quint32(farbe::dunkelgruen) << QPoint(330, 540);
  }
  void steuer() {
    QFETCH(QString, knopf);
    QFETCH(quint32, farbe);
    QFETCH(QPoint, linie_ende);
    TKalvo* k = u->kalvo();
    u->klicken(k->krente_button());
    u->klicken(k->prente_button());
    steuersatz_tippen("0.5");
    const std::size_t vorher = grafik.anzahl();
    u->klicken(u->element(knopf.toLatin1().constData()));

    QCOMPARE(u->dialoge.anzahl(), 0);
    QCOMPARE(double(steuersatz), 0.5);
    QTEST(double(steuer_preis), "steuerpreis");
    QCOMPARE(double(steuer_menge), 0.25);
    QCOMPARE(angebotssteuer, knopf == "asteuer_button");
    QCOMPARE(k->steuerumsatz_label()->text(), QStringLiteral("Steuereinnahme = 0.1250"));
    QCOMPARE(k->allverlust_label()->text(), QStringLiteral("Allokationsverlust = 0.03125"));
    QCOMPARE(k->inzidenz_label()->text(), QStringLiteral("Steuerinzidenz = 50.00%"));
    QCOMPARE(k->krns_label()->text(), QStringLiteral("Konsumentenrente = 0.06250"));
    QCOMPARE(k->prns_label()->text(), QStringLiteral("Produzentenrente = 0.06250"));
    // The typed rate went through the input check, which empties the two surplus labels.
    QCOMPARE(k->kr_label()->text(), QStringLiteral("Konsumentenrente = "));
    QCOMPARE(k->pr_label()->text(), QStringLiteral("Produzentenrente = "));
    for (QLabel* l : {k->steuerumsatz_label(), k->allverlust_label(), k->inzidenz_label(), k->krns_label()})
      QVERIFY(l->width() >= l->sizeHint().width());

    const std::vector<Umgebung::Linie> linien = Umgebung::linien(grafik, vorher);
    QCOMPARE(linien.size(), std::size_t(1));
    QCOMPARE(QPoint(linien[0].x2, linien[0].y2), linie_ende);
    QCOMPARE(linien[0].farbe, farbe);
    const std::vector<Flaeche> f = flaechen(grafik, vorher);
    QCOMPARE(f.size(), std::size_t(1));
    QVERIFY(!f[0].polygon);
    QCOMPARE(f[0].ecken, (std::vector<QPoint>{{80, 440}, {205, 340}}));
    QCOMPARE(f[0].pinsel, farbe);
    QCOMPARE(f[0].stil, Pinselstil::vorwaerts_diagonal);
  }

  void automatischer_steuersatz() {
    TKalvo* k = u->kalvo();
    u->klicken(k->krente_button());
    u->klicken(k->asteuer_button());
    QCOMPARE(u->dialoge.anzahl(), 0);
    QVERIFY(std::fabs(double(steuersatz) - 0.15) < 1e-15);
    QCOMPARE(k->steuersatz_box()->text(), QStringLiteral("auto (p*/5)"));
    QCOMPARE(k->steuersatz_box()->index(), 0);
    // No input check ran: the surplus label stays.
    QCOMPARE(k->kr_label()->text(), QStringLiteral("Konsumentenrente = 0.1406"));
    QCOMPARE(k->inzidenz_label()->text(), QStringLiteral("Steuerinzidenz = 50.00%"));
  }

  // The automatic rate uses the parameters as typed, not the equilibrium of the last update cycle.
  void automatischer_steuersatz_aus_parametern() {
    c = 3.0;  // p* = 1.5 without an update cycle
    u->klicken(u->kalvo()->nsteuer_button());
    QVERIFY(std::fabs(double(steuersatz) - 0.3) < 1e-15);
  }

  void abgelehnter_steuersatz_data() {
    QTest::addColumn<QString>("text");
    QTest::addRow("Buchstaben") << "abc";
    QTest::addRow("leer") << "";
    QTest::addRow("zu gross") << "2E99";
  }
  void abgelehnter_steuersatz() {
    QFETCH(QString, text);
    TKalvo* k = u->kalvo();
    steuersatz_tippen("0.5");
    u->klicken(k->asteuer_button());
    steuersatz_tippen(text);
    u->klicken(k->asteuer_button());

    QCOMPARE(u->dialoge.texte(), QStringList{"Wertebereich: -1E99 <= t <= 1E99"});
    QCOMPARE(u->dialoge.aufrufe[0].knoepfe, unsigned(knopf_ok));
    QCOMPARE(double(steuersatz), 0.5);
    QCOMPARE(k->steuersatz_box()->text(), QStringLiteral("0.5000"));
    QVERIFY(Umgebung::hat_fokus(k->steuersatz_box()));
    QCOMPARE(k->steuerumsatz_label()->text(), QStringLiteral("Steuereinnahme = 0.1250"));
    QCOMPARE(k->inzidenz_label()->text(), QStringLiteral("Steuerinzidenz = 50.00%"));
    QCOMPARE(k->prns_label()->text(), QStringLiteral("Produzentenrente = 0.06250"));
  }

  void negativer_steuersatz() {
    TKalvo* k = u->kalvo();
    steuersatz_tippen("-0.5");
    u->klicken(k->asteuer_button());
    QCOMPARE(u->dialoge.anzahl(), 0);
    QCOMPARE(double(steuer_menge), 0.5);
    QCOMPARE(k->steuerumsatz_label()->text(), QStringLiteral("Steuereinnahme = -0.2500"));
    QCOMPARE(k->allverlust_label()->text(), QStringLiteral("Allokationsverlust = 0.03125"));
  }

  // t = 0: the incidence divides 0 by 0. The revenue and the loss are written, the rest stays.
  void steuersatz_null() {
    TKalvo* k = u->kalvo();
    steuersatz_tippen("0");
    const std::size_t vorher = grafik.anzahl();
    u->klicken(k->nsteuer_button());

    QCOMPARE(u->dialoge.texte(ScriptDialoge::Art::stopmeldung), QStringList{"Fehler bei Fließkommaoperation."});
    QCOMPARE(k->steuerumsatz_label()->text(), QStringLiteral("Steuereinnahme = 0.000000"));
    QCOMPARE(k->allverlust_label()->text(), QStringLiteral("Allokationsverlust = 0.000000"));
    QCOMPARE(k->inzidenz_label()->text(), QStringLiteral("Steuerinzidenz = "));
    QCOMPARE(k->krns_label()->text(), QStringLiteral("Konsumentenrente = "));
    QCOMPARE(k->prns_label()->text(), QStringLiteral("Produzentenrente = "));
    // The shifted line is recorded, the revenue rectangle is not.
    const std::vector<Umgebung::Linie> linien = Umgebung::linien(grafik, vorher);
    QCOMPARE(linien.size(), std::size_t(1));
    QCOMPARE(linien[0].farbe, farbe::dunkelgruen);
    QVERIFY(flaechen(grafik, vorher).empty());
  }

  // Any change of the rate's text makes the shown tax results stale, also the excess supply.
  void steuersatz_tippen_setzt_zurueck() {
    TKalvo* k = u->kalvo();
    u->klicken(k->fixpreis_setzen_button());
    QCOMPARE(k->aue_label()->text(), QStringLiteral("Angebotsüberschuß = 0.3750"));
    u->klicken(k->asteuer_button());
    u->klicken(k->krente_button());
    u->klicken(k->prente_button());
    QCOMPARE(k->krns_label()->text(), QStringLiteral("Konsumentenrente = 0.1139"));  // t = 0.15

    u->klicken(k->steuersatz_box());
    u->taste(Qt::Key_End);
    u->taste(Qt::Key_1);
    QCOMPARE(k->steuerumsatz_label()->text(), QStringLiteral("Steuereinnahme = "));
    QCOMPARE(k->allverlust_label()->text(), QStringLiteral("Allokationsverlust = "));
    QCOMPARE(k->inzidenz_label()->text(), QStringLiteral("Steuerinzidenz = "));
    QCOMPARE(k->krns_label()->text(), QStringLiteral("Konsumentenrente = "));
    QCOMPARE(k->prns_label()->text(), QStringLiteral("Produzentenrente = "));
    QCOMPARE(k->aue_label()->text(), QStringLiteral("Angebotsüberschuß = "));
    QCOMPARE(k->kr_label()->text(), QStringLiteral("Konsumentenrente = 0.1406"));
    QCOMPARE(k->pr_label()->text(), QStringLiteral("Produzentenrente = 0.1406"));
    QCOMPARE(k->steuersatz_box()->index(), -1);
  }

  // Picking the automatic item again is a change of the text as well.
  void auto_eintrag_waehlen_setzt_zurueck() {
    TKalvo* k = u->kalvo();
    u->klicken(k->asteuer_button());
    steuersatz_tippen("0.5");
    u->klicken(k->asteuer_button());
    u->klicken(k->steuersatz_box());
    u->taste(Qt::Key_Down);  // the only item
    QCOMPARE(k->steuersatz_box()->index(), 0);
    QCOMPARE(k->inzidenz_label()->text(), QStringLiteral("Steuerinzidenz = "));
    u->klicken(k->asteuer_button());
    QVERIFY(std::fabs(double(steuersatz) - 0.15) < 1e-15);
  }
};

KALVO_TEST(SteuernSeiteTest)
#include "steuern_test.moc"
