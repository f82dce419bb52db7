// The Elastizitäten page: elasticity and revenue at a typed, slid or clicked quantity, and the cursor line.
#include "diagram/graf.h"
#include "eingabe/eingabe.h"
#include "model/defs.h"
#include "tests/eingabe/steuern_hilfen.h"
#include "tests/eingabe/umgebung.h"
#include "tests/testlauf.h"

#include <QApplication>
#include <QClipboard>
#include <QRadioButton>
#include <QSlider>
#include <QStyle>
#include <QtTest>
#include <memory>

using namespace kalvo;

namespace {
const QColor blau(0, 0, 255);  // the yellow XOR line on white
const int zeile = 300;         // a canvas row crossed by no market line near the cursor columns
}  // namespace

class ElastizitaetSeiteTest : public QObject {
  Q_OBJECT
  std::unique_ptr<Umgebung> u;

  void menge_tippen(const QString& t) { u->eingeben(u->kalvo()->Wert_edit(), t); }

  // The whole text in one change (pasted), without the numbers its first characters would make on the way.
  void menge_einfuegen(const QString& t) {
    QApplication::clipboard()->setText(t);
    u->klicken(u->kalvo()->Wert_edit());
    u->taste(Qt::Key_A, Qt::ControlModifier);
    u->taste(Qt::Key_V, Qt::ControlModifier);
  }

  // The diagram's client area at the picture's own size above the status panel: one window pixel is one
  // picture pixel in x.
  bool diagramm_in_bildgroesse() {
    QWidget* fenster = u->diagramm()->parentWidget();
    fenster->resize(QSize(600, 640) + (fenster->size() - u->diagramm()->size()));
    return QTest::qWaitFor([&] { return u->diagramm()->size() == QSize(600, 640); });
  }

  void diagramm_klicken(int X) { QTest::mouseClick(u->diagramm(), Qt::LeftButton, {}, QPoint(X, 300)); }

 private slots:
  void init() {
    u = std::make_unique<Umgebung>();
    QVERIFY(u->bereit());
    QCOMPARE(double(x_max), 1.0);
  }
  void cleanup() { u.reset(); }

  void aufbau_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QPoint>("ort");
    QTest::addColumn<QString>("vorlesename");
    QTest::addRow("Funktionswahl") << "funktion_radio"
                                   << "Funktionswahl" << QPoint(24, 16) << "Funktionswahl";
    QTest::addRow("Menge=") << "menge_beschriftung"
                            << "Menge=" << QPoint(24, 108) << "Menge=";
    QTest::addRow("Box") << "Wert_edit"
                         << "0.0" << QPoint(88, 104) << "Menge";
    QTest::addRow("Elastizität") << "Elast_label"
                                 << "Elastizität = " << QPoint(24, 144) << "Elastizität = ";
    QTest::addRow("Umsatz") << "umsatz_label"
                            << "Umsatz =" << QPoint(24, 168) << "Umsatz =";
    QTest::addRow("Schieber") << "Schieber"
                              << "" << QPoint(224, 32) << "Menge (Schieber)";
    QTest::addRow("max") << "max_beschriftung"
                         << "max" << QPoint(222, 18) << "max";
    QTest::addRow("min") << "min_beschriftung"
                         << "min" << QPoint(224, 256) << "min";
  }
  void aufbau() {
    QFETCH(QString, name);
    QWidget* w = u->element(name.toLatin1().constData());
    QVERIFY(w != nullptr);
    QVERIFY(u->kalvo()->Elastizitaet->isAncestorOf(w));
    QTEST(sichtbarer_text(w), "text");
    QTEST(w->pos(), "ort");
    QTEST(name_fuer_vorleser(w), "vorlesename");
    QCOMPARE(w->accessibleDescription(), QStringLiteral("Elastizitäten ermitteln"));
  }

  void startzustand() {
    TKalvo* k = u->kalvo();
    QCOMPARE(k->funktion_radio()->index(), 1);
    QCOMPARE(k->funktion_radio()->knopf(0)->text(), QStringLiteral("Angebotsfunktion"));
    QCOMPARE(k->funktion_radio()->knopf(1)->text(), QStringLiteral("Nachfragefunktion"));
    QCOMPARE(k->Schieber()->value(), 0);
    QCOMPARE(k->Schieber()->minimum(), 0);
    QCOMPARE(k->Schieber()->maximum(), 100);
    QCOMPARE(k->Schieber()->tickInterval(), 5);
    QCOMPARE(k->Schieber()->tickPosition(), QSlider::TicksRight);
    QCOMPARE(k->Schieber()->size(), QSize(45, 225));
    // Position 0 is drawn at the top, under "max".
    QVERIFY(k->Schieber()->invertedAppearance());
    QVERIFY(!elast_aktiv);
    QCOMPARE(cursor_x, -999999);

    // Both items fit whole into the small box under its caption.
    u->seite_zeigen(k->funktion_radio());
    QVERIFY(QTest::qWaitForWindowExposed(k->funktion_radio()));
    QCOMPARE(k->funktion_radio()->size(), QSize(185, 65));
    for (int i = 0; i < 2; ++i) {
      QRadioButton* r = k->funktion_radio()->knopf(i);
      QVERIFY(r->height() >= r->fontMetrics().height());
      QVERIFY(r->height() >= r->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight, nullptr, r));
      QVERIFY(k->funktion_radio()->contentsRect().contains(r->geometry()));
    }
    QVERIFY(k->funktion_radio()->knopf(0)->geometry().bottom() < k->funktion_radio()->knopf(1)->geometry().top());
  }

  void fokusreihenfolge() {
    TKalvo* k = u->kalvo();
    u->klicken(k->funktion_radio()->knopf(1));
    u->taste(Qt::Key_Tab);
    QVERIFY(Umgebung::hat_fokus(k->Schieber()));
    u->taste(Qt::Key_Tab);
    QVERIFY(Umgebung::hat_fokus(k->Wert_edit()));
  }

  // Typed quantities on the default market (x_max = 1); cursor -1 = line outside any interest.
  void beispiele_data() {
    QTest::addColumn<double>("a_wert");
    QTest::addColumn<double>("b_wert");
    QTest::addColumn<int>("funktion");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("elast");
    QTest::addColumn<QString>("umsatz");
    QTest::addColumn<int>("linie");
    QTest::addRow("Nachfrage 0.5") << 0.0 << 2.0 << 1 << "0.5"
                                   << "-0.5000"
                                   << "0.2500" << 330;
    QTest::addRow("Nachfrage 0.25") << 0.0 << 2.0 << 1 << "0.25"
                                    << "-2.000"
                                    << "0.2500" << 205;
    QTest::addRow("Angebot 0.5") << 0.0 << 2.0 << 0 << "0.5"
                                 << "1.0000"
                                 << "0.5000" << 330;
    QTest::addRow("Menge 0") << 0.0 << 2.0 << 1 << "0"
                             << "unendlich"
                             << "0.000000" << 80;
    QTest::addRow("negativer Preis") << 0.0 << 2.0 << 1 << "1"
                                     << "---"
                                     << "---" << 580;
    QTest::addRow("Angebot waagrecht") << 1.0 << 0.0 << 0 << "0.5"
                                       << "unendlich"
                                       << "0.5000" << 330;
    QTest::addRow("Angebot waagrecht, 0") << 1.0 << 0.0 << 0 << "0"
                                          << "unendlich"
                                          << "0.000000" << 80;
    QTest::addRow("negative Menge") << 0.0 << 2.0 << 1 << "-1"
                                    << "---"
                                    << "---" << -420;
    QTest::addRow("negative Menge, Angebot") << 0.0 << 2.0 << 0 << "-0.5"
                                             << "---"
                                             << "---" << -170;
    QTest::addRow("über x_max") << 0.0 << 2.0 << 0 << "5"
                                << "1.0000"
                                << "50.00" << 2580;
  }
  void beispiele() {
    QFETCH(double, a_wert);
    QFETCH(double, b_wert);
    QFETCH(int, funktion);
    TKalvo* k = u->kalvo();
    a = a_wert;
    b = b_wert;
    u->klicken(k->funktion_radio()->knopf(funktion));
    QCOMPARE(k->funktion_radio()->index(), funktion);
    QFETCH(QString, text);
    menge_tippen(text);

    QFETCH(QString, elast);
    QFETCH(QString, umsatz);
    QCOMPARE(k->Elast_label()->text(), "Elastizität = " + elast);
    QCOMPARE(k->umsatz_label()->text(), "Umsatz = " + umsatz);
    QTEST(cursor_x, "linie");
    QVERIFY(k->Elast_label()->width() >= k->Elast_label()->sizeHint().width());
    QCOMPARE(u->dialoge.anzahl(), 0);
  }

  // The slider follows the typed quantity: below 0 to its bottom end, beyond the axis to its top.
  void schieber_folgt_der_menge_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("position");
    QTest::addRow("negativ") << "-1" << 100;
    QTest::addRow("0.5") << "0.5" << 50;
    QTest::addRow("über x_max") << "5" << 0;
    QTest::addRow("weit darüber") << "1E30" << 0;
    QTest::addRow("weit darunter") << "-1E30" << 100;
  }
  void schieber_folgt_der_menge() {
    QFETCH(QString, text);
    QFETCH(int, position);
    TKalvo* k = u->kalvo();
    k->Schieber()->position_setzen(50);
    menge_tippen("0.25");
    menge_tippen(text);
    QCOMPARE(k->Schieber()->value(), position);
  }

  // A quantity whose pixel column does not fit an integer: the slider has moved, the labels stay.
  void menge_ausserhalb_jeder_spalte() {
    TKalvo* k = u->kalvo();
    menge_tippen("0.5");
    menge_einfuegen("1E30");
    QCOMPARE(u->dialoge.texte(ScriptDialoge::Art::stopmeldung), QStringList{"Fehler bei Fließkommaoperation."});
    QCOMPARE(k->Schieber()->value(), 0);
    QCOMPARE(k->Elast_label()->text(), QStringLiteral("Elastizität = -0.5000"));
    QCOMPARE(k->umsatz_label()->text(), QStringLiteral("Umsatz = 0.2500"));
  }

  // An axis end of 0 (a typed scale): the slider position divides by it, the labels stay.
  void achsenende_null() {
    TKalvo* k = u->kalvo();
    menge_tippen("0.5");
    x_max = 0;
    menge_einfuegen("0.25");
    QCOMPARE(u->dialoge.texte(ScriptDialoge::Art::stopmeldung), QStringList{"Fließkommadivision durch Null."});
    QCOMPARE(k->Elast_label()->text(), QStringLiteral("Elastizität = -0.5000"));
    QCOMPARE(cursor_x, 330);
  }

  // Our choice for a text that is no number: everything stays as the last number left it.
  void kein_zahltext_data() {
    QTest::addColumn<QString>("text");
    QTest::addRow("leer") << "";
    QTest::addRow("Minus") << "-";
    QTest::addRow("halber Exponent") << "1E";
    QTest::addRow("Buchstaben") << "x2";
  }
  void kein_zahltext() {
    QFETCH(QString, text);
    TKalvo* k = u->kalvo();
    menge_tippen("0.25");
    const int position = k->Schieber()->value();
    const int linie = cursor_x;
    menge_einfuegen(text);
    QCOMPARE(k->Wert_edit()->text(), text);
    QCOMPARE(k->Elast_label()->text(), QStringLiteral("Elastizität = -2.000"));
    QCOMPARE(k->umsatz_label()->text(), QStringLiteral("Umsatz = 0.2500"));
    QCOMPARE(k->Schieber()->value(), position);
    QCOMPARE(cursor_x, linie);
    QCOMPARE(u->dialoge.anzahl(), 0);
  }

  // The user's slider moves write the quantity: with x_max = 1 each position is a step of 0.01.
  void schieber_data() {
    QTest::addColumn<QList<int>>("tasten");
    QTest::addColumn<QString>("menge");
    QTest::addColumn<QString>("elast");
    QTest::addColumn<int>("position");
    const QList<int> fuenfmal{Qt::Key_PageDown, Qt::Key_PageDown, Qt::Key_PageDown, Qt::Key_PageDown, Qt::Key_PageDown};
    QTest::addRow("Mitte") << fuenfmal << "0.5000"
                           << "-0.5000" << 50;
    QTest::addRow("unten") << QList<int>{Qt::Key_End} << "0.000000"
                           << "unendlich" << 100;
    QTest::addRow("oben") << QList<int>{Qt::Key_End, Qt::Key_Home} << "1.0000"
                          << "---" << 0;
    QTest::addRow("ein Schritt") << QList<int>{Qt::Key_Down} << "0.9900"
                                 << "---" << 1;
    QTest::addRow("zwei Schritte") << QList<int>{Qt::Key_Down, Qt::Key_Down} << "0.9800"
                                   << "---" << 2;
  }
  void schieber() {
    QFETCH(QList<int>, tasten);
    TKalvo* k = u->kalvo();
    u->seite_zeigen(k->Schieber());
    k->Schieber()->setFocus();
    for (int t : tasten) QTest::keyClick(k->Schieber(), Qt::Key(t));
    QTEST(k->Wert_edit()->text(), "menge");
    QFETCH(QString, elast);
    QCOMPARE(k->Elast_label()->text(), "Elastizität = " + elast);
    // The quantity written by the slider puts the slider back where the user left it.
    QTEST(k->Schieber()->value(), "position");
  }

  // Step by step over the whole slider, with the axis ends of other markets too: the slider never jumps.
  void schieber_schrittweise_data() {
    QTest::addColumn<QString>("skala");
    QTest::addRow("auto") << "";
    QTest::addRow("2") << "2";
    QTest::addRow("5") << "5";
    QTest::addRow("0.5") << "0.5";
  }
  void schieber_schrittweise() {
    QFETCH(QString, skala);
    TKalvo* k = u->kalvo();
    if (!skala.isEmpty()) {
      u->eingeben(k->xskala, skala);
      u->taste(Qt::Key_Tab);  // leaving the scale box runs the update cycle
      QCOMPARE(double(x_max), skala.toDouble());
    }
    u->seite_zeigen(k->Schieber());
    k->Schieber()->setFocus();
    for (int p = 1; p <= 100; ++p) {
      QTest::keyClick(k->Schieber(), Qt::Key_Down);
      QCOMPARE(k->Schieber()->value(), p);
    }
  }

  // Switching the line computes nothing until the quantity changes.
  void funktionswahl_rechnet_nicht() {
    TKalvo* k = u->kalvo();
    menge_tippen("0.5");
    u->klicken(k->funktion_radio()->knopf(0));
    QCOMPARE(k->Elast_label()->text(), QStringLiteral("Elastizität = -0.5000"));
    menge_tippen("0.50");
    QCOMPARE(k->Elast_label()->text(), QStringLiteral("Elastizität = 1.0000"));
  }

  void diagrammklick() {
    QVERIFY(diagramm_in_bildgroesse());
    TKalvo* k = u->kalvo();
    QVERIFY(x_stellen == 1);

    // Another page is active: the click sets nothing.
    diagramm_klicken(330);
    QCOMPARE(k->Wert_edit()->text(), QStringLiteral("0.0"));

    u->klicken(k->Wert_edit());
    QVERIFY(elast_aktiv);
    diagramm_klicken(330);
    QCOMPARE(k->Wert_edit()->text(), QStringLiteral("0.500"));
    QCOMPARE(k->Elast_label()->text(), QStringLiteral("Elastizität = -0.5000"));
    QCOMPARE(cursor_x, 330);
    QVERIFY(elast_aktiv);  // the click into the other window moved no focus inside the input window

    // The same pixel again writes the same text: the handler does not run, so the other line stays unused.
    k->funktion_radio()->index_setzen(0);
    diagramm_klicken(330);
    QCOMPARE(k->Elast_label()->text(), QStringLiteral("Elastizität = -0.5000"));

    diagramm_klicken(80);  // on the price axis
    QCOMPARE(k->Wert_edit()->text(), QStringLiteral("0.000"));
    QCOMPARE(k->Elast_label()->text(), QStringLiteral("Elastizität = unendlich"));
    QCOMPARE(u->dialoge.anzahl(), 0);
  }

  void seite_verlassen() {
    QVERIFY(diagramm_in_bildgroesse());
    TKalvo* k = u->kalvo();
    menge_tippen("0.5");
    QVERIFY(elast_aktiv);
    const std::vector<int> erste = spalten_in_farbe(u->diagramm()->leinwand(), zeile, blau);
    QCOMPARE(erste.size(), std::size_t(1));
    QVERIFY(std::abs(erste[0] - 330) <= 1);

    u->klicken(k->steuersatz_box());
    QVERIFY(!elast_aktiv);
    QCOMPARE(cursor_x, -999999);
    QVERIFY(spalten_in_farbe(u->diagramm()->leinwand(), zeile, blau).empty());
    QCOMPARE(k->Elast_label()->text(), QStringLiteral("Elastizität = -0.5000"));

    // Back on the page, only the new line is drawn.
    menge_tippen("0.6");
    const std::vector<int> zweite = spalten_in_farbe(u->diagramm()->leinwand(), zeile, blau);
    QCOMPARE(zweite.size(), std::size_t(1));
    QVERIFY(std::abs(zweite[0] - 380) <= 1);

    // Leaving by the page's tab as well (the focus follows onto the new page).
    QTest::mouseClick(k->Werte->tabBar(), Qt::LeftButton, {}, k->Werte->tabBar()->tabRect(0).center());
    QVERIFY(!elast_aktiv);
    QVERIFY(spalten_in_farbe(u->diagramm()->leinwand(), zeile, blau).empty());
  }
};

KALVO_TEST(ElastizitaetSeiteTest)
#include "elastizitaet_test.moc"
