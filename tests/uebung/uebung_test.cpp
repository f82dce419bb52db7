// The exercise window: the task shown, answers checked by keyboard, the worked solution drawn with the
// pages' routines, the way into the input window, task numbers, and the sheets read back from PDF.
#include "tests/eingabe/umgebung.h"

#include "diagram/beschriftung.h"
#include "model/aufgaben.h"
#include "model/oekonom.h"
#include "platform/kern/zahlen.h"
#include "tests/model/vergleich.h"
#include "tests/testlauf.h"
#include "uebung/blatt.h"
#include "uebung/uebung.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <cstdio>

using namespace kalvo;

namespace {

// Task 4711: a fixed price at the advanced level (traded quantity, excess supply, deadweight loss).
constexpr std::uint32_t beispiel = 4711;

// The argument "-" sends the text to standard output, where it is read as UTF-8. A missing
// program, a run over 60 seconds or a non-zero exit code gives an empty string, on which the
// callers' checks for expected text fail. pdftotext ends each page with a form feed, so counting
// '\f' in the result counts the pages.
QString pdf_text(const QString& pfad) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pfad, QStringLiteral("-")});
  if (!p.waitForFinished(60000) || p.exitCode() != 0) return {};
  return QString::fromUtf8(p.readAllStandardOutput());
}

QString q(const std::string& t) { return QString::fromStdString(t); }

// The number a box shows (the boxes write a value in its exact form, as a lesson does).
extended wert_von(const QString& text) {
  // -1 stands for a text that is not a number, so a comparison with any other expected value
  // fails.
  extended wert = -1;
  return zahl_lesen(text.toStdString(), wert) ? wert : -1;
}

// %Lg takes a long double, and 21 significant digits are enough to bring a 64-bit mantissa back
// unchanged. The typed answer therefore reads back as the very value of the solution.
std::string genau(extended v) {
  char text[64];
  std::snprintf(text, sizeof text, "%.21Lg", v);
  return text;
}

}  // namespace

class UebungTest : public QObject {
  Q_OBJECT
  std::unique_ptr<Umgebung> u;
  // Declared after `u`, so it is also destroyed before it, the same order that cleanup() keeps.
  std::unique_ptr<TUebung> w;

  // The asked steps of the shown task, in the order of the boxes.
  std::vector<Loesungsschritt> gefragt() const {
    // The steps are copied, so the list stays valid when the window moves on to another task.
    // Entry i belongs to antworten[i] and urteile[i].
    std::vector<Loesungsschritt> g;
    for (const Loesungsschritt& s : w->aufgabe().loesung)
      if (s.gefragt) g.push_back(s);
    return g;
  }

  // Text i goes into box i, so there must not be more texts than boxes. Ctrl+A selects the old
  // content and the first key replaces it; an empty text types nothing and leaves the box as it
  // was.
  void antworten_tippen(const QStringList& texte) {
    for (int i = 0; i < texte.size(); ++i) {
      QLineEdit* feld = w->antworten[std::size_t(i)];
      feld->setFocus();
      QTest::keyClick(feld, Qt::Key_A, Qt::ControlModifier);
      QTest::keyClicks(feld, texte[i]);
    }
  }

 private slots:
  // The environment comes first because the exercise window works on the program it sets up. The
  // window has to be active before a test types, since only an active window's widgets have the
  // keyboard focus. Each test starts with the same task.
  void init() {
    u = std::make_unique<Umgebung>();
    QVERIFY(u->bereit());
    w = std::make_unique<TUebung>();
    w->show();
    QApplication::setActiveWindow(w.get());
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    w->aufgabe_zeigen(beispiel);
  }
  void cleanup() {
    w.reset();
    u.reset();
  }

  // The expected task is generated afresh from the number alone, so this also relies on one number
  // giving one task.
  void aufgabe_angezeigt() {
    const Aufgabe soll = aufgabe_erzeugen(beispiel);
    QCOMPARE(w->nummer_label->text(), QStringLiteral("Aufgabe 4711"));
    // Values show four significant digits. The negative slope -2.5 appears as "- 2.500 · x" in the
    // demand line, but with its own sign in the list of coefficients.
    QCOMPARE(w->markt_label->text(), QStringLiteral("Angebot: p = 2.000 + 2.000 · x\n"
                                                    "Nachfrage: p = 15.50 - 2.500 · x\n"
                                                    "a = 2.000   b = 2.000   c = 15.50   d = -2.500"));
    QCOMPARE(w->thema_box->currentText(), QStringLiteral("Höchst- oder Mindestpreis"));
    QCOMPARE(w->stufe_box->currentText(), QStringLiteral("Fortgeschritten"));
    QCOMPARE(w->angaben_label->text(), q(soll.angaben.front()));
    const std::vector<Loesungsschritt> g = gefragt();
    QCOMPARE(w->antworten.size(), g.size());
    QStringList namen;
    for (QLineEdit* feld : w->antworten) namen << feld->accessibleName();
    QCOMPARE(namen, (QStringList{"Handelsmenge x_F", "Angebotsüberschuß", "Allokationsverlust"}));
    // Object names count from 1, the vector from 0.
    QCOMPARE(w->antworten[0]->objectName(), QStringLiteral("antwort_1"));
    // Before the solution the diagram shows the market only: no hatched area.
    QVERIFY(diagrammtest::auswerten(w->bild()).flaechen.size() == 1);  // the white page
  }

  // `art` selects how the answers are made from the solution, and `urteil` is only the beginning
  // of the expected verdict: after "falsch. " a hint follows.
  void pruefen_data() {
    QTest::addColumn<QString>("art");
    QTest::addColumn<QString>("urteil");
    QTest::newRow("genau") << "genau"
                           << "richtig";
    QTest::newRow("gerundet") << "gerundet"
                              << "richtig";
    QTest::newRow("mit komma") << "komma"
                               << "richtig";
    QTest::newRow("daneben") << "daneben"
                             << "falsch. ";
    QTest::newRow("leer") << "leer"
                          << "noch keine Antwort";
    QTest::newRow("keine zahl") << "wort"
                                << "keine Zahl";
  }
  void pruefen() {
    QFETCH(QString, art);
    QFETCH(QString, urteil);
    QStringList texte;
    for (const Loesungsschritt& s : gefragt()) {
      // Rounded to the digits this step is shown with, so copying a displayed result must count as
      // right.
      QString gerundet = q(anzeige(s.wert, s.stellen));
      if (art == "genau") texte << q(genau(s.wert));
      if (art == "gerundet") texte << gerundet;
      if (art == "komma") texte << gerundet.replace('.', ',');
      // Three tolerances too high: with a value of 1.5 and a tolerance of 0.01, 1.53 would be
      // typed. The exact form is used so that rounding cannot move the answer back towards the
      // value.
      if (art == "daneben") texte << q(genau(s.wert + 3 * toleranz(s)));
      if (art == "leer") texte << QString();
      if (art == "wort") texte << QStringLiteral("viel");
    }
    antworten_tippen(texte);
    // One Enter in the last box has to judge all of them; the loop below looks at each verdict.
    QTest::keyClick(w->antworten.back(), Qt::Key_Return);  // Enter in a box checks
    const std::vector<Loesungsschritt> g = gefragt();
    for (std::size_t i = 0; i < g.size(); ++i) {
      const QString t = w->urteile[i]->text();
      QVERIFY2(t.startsWith(urteil), qPrintable(t));
      // The verdict is repeated as the box's description, so a screen reader gets it at the box
      // itself.
      QCOMPARE(w->antworten[i]->accessibleDescription(), t);
      if (art == "daneben") {
        // The hint names the formula, never the number.
        QVERIFY2(t.contains(q(g[i].hinweis)), qPrintable(t));
        QVERIFY2(!t.contains(q(anzeige(g[i].wert, g[i].stellen))), qPrintable(t));
      }
    }
    // Each row fills all boxes in the same way, so either all answers are right or none: "3 von 3
    // richtig" or "0 von 3 richtig" for this task.
    QCOMPARE(w->bilanz_label->text(),
             QStringLiteral("%1 von %2 richtig").arg(urteil == "richtig" ? int(g.size()) : 0).arg(g.size()));
    // Checking gives verdicts only; the solution stays hidden until its own button is pressed.
    QVERIFY(!w->loesung_label->isVisible());
  }

  // The solution figures are the pages' figures: the Fixpreis page, fed the task through "In Kalvo
  // übernehmen", draws the same picture into `grafik`; until then `grafik` and the market stay as they were.
  void loesung_wie_die_seiten() {
    // Text and position go into one string, so the comparison notices a label that moved as well
    // as one that changed.
    const auto namen = [] {
      QStringList t;
      for (const diagrammtest::Textausgabe& a : diagrammtest::auswerten(beschriftungsbild()).texte)
        t << QStringLiteral("%1 %2,%3").arg(a.text).arg(a.ort.x()).arg(a.ort.y());
      return t;
    };
    aktualisieren();  // the main diagram drawn afresh: its labels are its own lines'
    const QStringList namen_vorher = namen();
    QVERIFY(!namen_vorher.isEmpty());
    // An equal count alone would miss a picture replaced by one of the same length, so the
    // generation is compared too.
    const std::size_t grafik_vorher = grafik.anzahl();
    const std::uint64_t generation_vorher = grafik.generation();
    QTest::mouseClick(w->loesung_button, Qt::LeftButton);
    // The main diagram's labels stay at the main diagram's lines, not at the exercise's.
    QCOMPARE(namen(), namen_vorher);
    QVERIFY(w->loesung_label->isVisible());
    for (const Loesungsschritt& s : w->aufgabe().loesung)
      QVERIFY2(w->loesung_label->text().contains(loesungszeile(s)), s.name.c_str());
    QCOMPARE(grafik.anzahl(), grafik_vorher);
    QCOMPARE(grafik.generation(), generation_vorher);
    // These are the program's own coefficients. Task 4711 has 2, 2, 15.5 and -2.5, so a market
    // left behind by drawing the solution would show in a, c and d.
    KALVO_GLEICH(a, 0);
    KALVO_GLEICH(b, 2);
    KALVO_GLEICH(c, 1.5L);
    KALVO_GLEICH(d, -2);

    QTest::mouseClick(w->uebernehmen_button, Qt::LeftButton);
    QCOMPARE(u->kalvo()->Werte->currentWidget(), static_cast<QWidget*>(u->kalvo()->fixpr));
    KALVO_GLEICH(wert_von(u->kalvo()->fixpreis_box()->text()), w->aufgabe().fixpreis);
    // The page draws the price line first and then the loss triangle, as the exercise does.
    // "Umverteilung" is not pressed, because aufgabenbild_zeichnen adds that rectangle only at the
    // examination level.
    u->klicken(u->kalvo()->fixpreis_setzen_button());
    u->klicken(u->kalvo()->all_verlust_button());
    QVERIFY(u->dialoge.texte().isEmpty());
    const diagrammtest::Auswertung seite = diagrammtest::auswerten(grafik);
    const diagrammtest::Auswertung uebung = diagrammtest::auswerten(w->bild());
    QCOMPARE(uebung.linien.size(), seite.linien.size());
    // Lines are compared by index, so both pictures must also draw them in the same order.
    for (std::size_t i = 0; i < seite.linien.size(); ++i) {
      QCOMPARE(uebung.linien[i].von, seite.linien[i].von);
      QCOMPARE(uebung.linien[i].nach, seite.linien[i].nach);
      QCOMPARE(uebung.linien[i].stand.stiftfarbe, seite.linien[i].stand.stiftfarbe);
      QCOMPARE(uebung.linien[i].stand.stiftbreite, seite.linien[i].stand.stiftbreite);
    }
    QCOMPARE(uebung.flaechen.size(), seite.flaechen.size());
    // The last area is the deadweight-loss triangle, the only hatching in this figure; the white
    // page is an area too.
    QCOMPARE(uebung.flaechen.back().ecken, seite.flaechen.back().ecken);
    QCOMPARE(uebung.flaechen.back().stand.pinselstil, Pinselstil::rueckwaerts_diagonal);
    QCOMPARE(uebung.texte.size(), seite.texte.size());
  }

  // All rows use the examination level, where topics are combined: the equilibrium task brings a
  // fixed price and the surplus task a tax. That is why these two lead to the Fixpreis and the
  // Steuern page.
  void uebernehmen_data() {
    QTest::addColumn<int>("thema");
    QTest::addColumn<QString>("seite");
    QTest::newRow("gleichgewicht mit fixpreis") << int(Thema::gleichgewicht) << "fixpr";
    QTest::newRow("renten mit steuer") << int(Thema::renten) << "TabSheet3";
    QTest::newRow("steuer") << int(Thema::steuer) << "TabSheet3";
    QTest::newRow("elastizitaet") << int(Thema::elastizitaet) << "Elastizitaet";
    QTest::newRow("fixpreis") << int(Thema::fixpreis) << "fixpr";
    QTest::newRow("anpassung") << int(Thema::anpassung) << "TabSheet2";
  }
  void uebernehmen() {
    QFETCH(int, thema);
    QFETCH(QString, seite);
    // The number itself carries topic and level; thema_von and stufe_von read them back.
    w->aufgabe_zeigen(aufgabennummer(Thema(thema), Stufe::pruefung, 12));
    const Aufgabe& auf = w->aufgabe();
    QTest::mouseClick(w->uebernehmen_button, Qt::LeftButton);
    TKalvo* k = u->kalvo();
    // Compared exactly: a coefficient that had passed through its rounded display text could
    // differ in the last digits.
    QVERIFY(a == auf.a && b == auf.b && c == auf.c && d == auf.d);
    QCOMPARE(k->d_edit->text(), zahl_anzeige(auf.d));
    QCOMPARE(k->Werte->currentWidget()->objectName(), seite);
    // The update cycle ran on the task's market: its equilibrium is on the parameter page.
    QCOMPARE(k->Gleichgewichtsmenge->text(), "Gleichgewichtsmenge = " + zahl_anzeige(gg_menge_aus(a, b, c, d)));
    KALVO_GLEICH(x_max, auf.x_max);
    KALVO_GLEICH(p_max, auf.p_max);
    // The flags of the task decide which page values are looked at, so one test body serves all
    // topics.
    if (auf.mit_steuer) KALVO_GLEICH(wert_von(k->steuersatz_box()->text()), auf.steuersatz);
    if (auf.mit_elastizitaet) {
      KALVO_GLEICH(wert_von(k->Wert_edit()->text()), auf.elast_menge);
      QCOMPARE(k->funktion_radio()->index(), auf.elast_nachfrage ? 1 : 0);
      // The bare caption is what the label shows while no elasticity has been worked out.
      QVERIFY(k->Elast_label()->text() != QStringLiteral("Elastizität = "));
    }
    if (auf.mit_anpassung) {
      // The start price must arrive twice, as the setting and as the current price, or the first
      // step would begin somewhere else.
      KALVO_GLEICH(startpreis, auf.startpreis);
      KALVO_GLEICH(preis, auf.startpreis);
      KALVO_GLEICH(menge, auf.startmenge);
      QCOMPARE(k->Modell()->index(), int(auf.modell));
      // One period on the page gives the task's first period.
      u->klicken(k->schritt());
      KALVO_GLEICH(preis, auf.perioden[0].nach.p);
      KALVO_GLEICH(menge, auf.perioden[0].nach.x);
    }
  }

  void nummer_oeffnen() {
    w->nummer_edit->setFocus();
    QTest::keyClick(w->nummer_edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(w->nummer_edit, QStringLiteral("123456"));
    QTest::keyClick(w->nummer_edit, Qt::Key_Return);
    const Aufgabe soll = aufgabe_erzeugen(123456);
    QCOMPARE(w->aufgabe().nummer, 123456u);
    QVERIFY(w->aufgabe().a == soll.a && w->aufgabe().c == soll.c && w->aufgabe().d == soll.d);
    QCOMPARE(w->nummer_label->text(), QStringLiteral("Aufgabe 123456"));
    // After opening a task the focus is in the first answer box, ready for typing.
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->antworten.front()));

    // Letters cannot be typed; 0 is refused with a warning and the task stays.
    w->nummer_edit->setFocus();
    QTest::keyClick(w->nummer_edit, Qt::Key_A, Qt::ControlModifier);
    // The "x" is dropped while typing and the "0" stays, so the lower limit is enforced only when
    // the task is opened.
    QTest::keyClicks(w->nummer_edit, QStringLiteral("x0"));
    QCOMPARE(w->nummer_edit->text(), QStringLiteral("0"));
    QTest::mouseClick(w->oeffnen_button, Qt::LeftButton);
    QCOMPARE(u->dialoge.texte(), QStringList{"Aufgabennummer: 1 bis 99999999"});
    QCOMPARE(w->aufgabe().nummer, 123456u);
  }

  void neue_aufgabe_nach_wahl() {
    w->thema_box->setCurrentIndex(int(Thema::anpassung));
    w->stufe_box->setCurrentIndex(int(Stufe::pruefung));
    QTest::mouseClick(w->neu_button, Qt::LeftButton);
    // Only topic and level are checked, as the rest of the number is left to the window.
    QCOMPARE(thema_von(w->aufgabe().nummer), Thema::anpassung);
    QCOMPARE(stufe_von(w->aufgabe().nummer), Stufe::pruefung);
    QCOMPARE(w->nummer_edit->text(), QString::number(w->aufgabe().nummer));
  }

  void pdf_data() {
    QTest::addColumn<bool>("mit_loesung");
    QTest::newRow("aufgabenblatt") << false;
    QTest::newRow("mit loesungsblatt") << true;
  }
  void pdf() {
    QFETCH(bool, mit_loesung);
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath(QStringLiteral("blatt.pdf"));
    // The scripted dialog answers with this path, so no real file dialog opens.
    u->dialoge.speichern_antworten = {pfad};
    w->loesungsblatt_box->setChecked(mit_loesung);
    QTest::mouseClick(w->pdf_button, Qt::LeftButton);
    QCOMPARE(u->dialoge.anzahl(ScriptDialoge::Art::speichern), 1);
    QCOMPARE(u->dialoge.aufrufe[0].optionen.dateiname, QStringLiteral("Aufgabe 4711.pdf"));
    QVERIFY(u->dialoge.texte().isEmpty());
    const QString text = pdf_text(pfad);
    QVERIFY2(text.contains(QStringLiteral("Aufgabe 4711")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("a = 2.000")) && text.contains(QStringLiteral("d = -2.500")));
    QVERIFY(text.contains(QStringLiteral("Nachfrage: p = 15.50 - 2.500 · x")));
    // The names of the asked steps must be on the task sheet, with or without the solution.
    for (const Loesungsschritt& s : gefragt()) QVERIFY2(text.contains(q(s.name)), s.name.c_str());
    // The diagram went in as vectors: its axis captions are text of the PDF.
    QVERIFY(text.contains(QStringLiteral("Menge")) && text.contains(QStringLiteral("Preis")));
    // One form feed per page: one for the task sheet, a second one for the solution sheet.
    QCOMPARE(text.count('\f'), mit_loesung ? 2 : 1);
    QCOMPARE(text.contains(QStringLiteral("Lösung zu Aufgabe 4711")), mit_loesung);
    if (mit_loesung)
      for (const Loesungsschritt& s : w->aufgabe().loesung) QVERIFY2(text.contains(ergebnis_text(s)), s.name.c_str());
  }

  void pdf_nicht_schreibbar() {
    QTemporaryDir ordner;
    // The folder "fehlt" is never created, so the file cannot be opened for writing.
    const QString pfad = ordner.filePath(QStringLiteral("fehlt/blatt.pdf"));
    u->dialoge.speichern_antworten = {pfad};
    QTest::mouseClick(w->pdf_button, Qt::LeftButton);
    QCOMPARE(u->dialoge.anzahl(ScriptDialoge::Art::stopmeldung), 1);
    QVERIFY(!QFile::exists(pfad));
    // The directory must still be empty: no folder made on the way, no partial file left.
    QCOMPARE(QDir(ordner.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
  }

  void drucken() {
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath(QStringLiteral("gedruckt.pdf"));
    // std::nullopt answers the print dialog without a target, as when the user cancels.
    u->dialoge.drucken_antworten = {std::nullopt};
    QTest::mouseClick(w->drucken_button, Qt::LeftButton);
    QVERIFY(!QFile::exists(pfad));
    u->dialoge.drucken_antworten = {pfad};
    w->loesungsblatt_box->setChecked(true);
    QTest::mouseClick(w->drucken_button, Qt::LeftButton);
    // The cancelled dialog counts as well, hence two.
    QCOMPARE(u->dialoge.anzahl(ScriptDialoge::Art::drucken), 2);
    QVERIFY(u->dialoge.texte().isEmpty());
    const QString text = pdf_text(pfad);
    QVERIFY2(text.contains(QStringLiteral("Aufgabe 4711")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("Lösung zu Aufgabe 4711")));
    QCOMPARE(text.count('\f'), 2);
  }

  // "Diagramm drucken": the main diagram as shown (with its labels while they are on) and, beside it, the
  // market and the current page's results.
  void diagramm_drucken_mit_ergebnissen() {
    u->diagramm()->beschriftung_setzen(true);
    // init() left the exercise window active; the main window has to be active again before its
    // controls are used.
    QApplication::setActiveWindow(u->rahmen());
    QVERIFY(QTest::qWaitForWindowActive(u->rahmen()));
    // The button belongs to the Steuern page, which makes that the page whose results are printed.
    u->klicken(u->kalvo()->krente_button());
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath(QStringLiteral("diagramm.pdf"));
    u->dialoge.drucken_antworten = {pfad};
    kalvo::diagramm_drucken();
    const QString text = pdf_text(pfad);
    // With a = 0, b = 2, c = 1.5 and d = -2 the equilibrium is x = 0.375, p = 0.75, and the
    // triangle is (1.5 - 0.75) * 0.375 / 2 = 0.140625.
    QVERIFY2(text.contains(QStringLiteral("Konsumentenrente = 0.1406")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("Seite Steuern")));
    QVERIFY(text.contains(QStringLiteral("a = 0.000000, b = 2.000")));
    QVERIFY(text.contains(QStringLiteral("Menge")));
    QVERIFY2(text.contains(QStringLiteral("KR")), qPrintable(text));  // the surplus triangle's label
    // Diagram and results share a single page.
    QCOMPARE(text.count('\f'), 1);
  }
};

// The registration object is built before main runs, so the shared main needs no mention of this
// class. The moc file is included because the Q_OBJECT class is defined in this source file.
KALVO_TEST(UebungTest)
#include "uebung_test.moc"
