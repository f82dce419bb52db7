// The exercise commands of the main window: the menu entries, the exercise window as an MDI child that
// closing hides, and a whole task done with the keyboard alone.
#include "tests/shell/programm.h"

#include "model/aufgaben.h"
#include "tests/testlauf.h"
#include "uebung/uebung.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QtTest>
#include <memory>

using namespace kalvo;

class TestUebungMenue : public QObject {
  Q_OBJECT
  std::unique_ptr<Programm> p;

  static QStringList titel(const QList<QAction*>& aktionen) {
    QStringList t;
    for (QAction* a : aktionen) t << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return t;
  }

 private slots:
  void init() {
    p = std::make_unique<Programm>();
    QVERIFY(p->bereit());
  }
  void cleanup() { p.reset(); }

  void menues() {
    TMainForm* m = p->haupt();
    // Printing comes right after saving the picture, before the end of the program.
    const QList<QAction*> datei = m->File1->actions();
    QCOMPARE(m->Diagrammdrucken1->text(), QStringLiteral("Diagramm &drucken…"));
    QCOMPARE(datei.indexOf(m->Diagrammdrucken1), datei.indexOf(m->Grafikspreichernals1) + 1);
    QCOMPARE(datei.indexOf(m->FileExitItem), datei.indexOf(m->Diagrammdrucken1) + 1);
    QCOMPARE(titel(m->MainMenu1->actions()),
             (QStringList{"&Datei", "B&earbeiten", "&Fenster", "&Optionen", "&Übung", "&Hilfe"}));
    QCOMPARE(titel(m->Uebung1->actions()), (QStringList{"&Neue Aufgabe…", "Aufgabe &öffnen…"}));
    // Nothing of the exercises is made before it is asked for.
    QVERIFY(Uebung == nullptr);
    QCOMPARE(m->MDIClient->subWindowList().size(), 2);
  }

  void fenster_einmal_und_verborgen() {
    TMainForm* m = p->haupt();
    m->NeueAufgabe1->trigger();
    QVERIFY(Uebung != nullptr);
    TUebung* erstes = Uebung;
    QMdiSubWindow* f = m->kindfenster_von(Uebung);
    QVERIFY(f != nullptr && f->isVisible());
    QCOMPARE(m->MDIClient->activeSubWindow(), f);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Uebung->thema_box));
    QCOMPARE(f->windowTitle(), QStringLiteral("Übung"));

    f->close();
    QVERIFY(!f->isVisible());
    QVERIFY(!f->isMinimized());
    QCOMPARE(Uebung, erstes);

    // The window menu lists it and brings it back.
    QAction* eintrag = nullptr;
    for (QAction* a : m->Window1->actions())
      if (a->text() == QStringLiteral("Übung")) eintrag = a;
    QVERIFY(eintrag != nullptr);
    eintrag->trigger();
    QVERIFY(f->isVisible());

    f->close();
    m->AufgabeOeffnen1->trigger();
    QVERIFY(f->isVisible());
    QCOMPARE(Uebung, erstes);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Uebung->nummer_edit));
  }

  // Alt+Ü and N, the number typed, the answers typed, Enter checks, Tab and space for the solution and for
  // taking the market over: no mouse anywhere.
  void aufgabe_mit_tastatur() {
    TMainForm* m = p->haupt();
    QTest::keyClick(m, Qt::Key_Udiaeresis, Qt::AltModifier);
    QTRY_VERIFY(m->Uebung1->isVisible());
    QTest::keyClick(m->Uebung1, Qt::Key_N);
    QTRY_VERIFY(!m->Uebung1->isVisible());
    QTRY_VERIFY(Uebung != nullptr && Uebung->thema_box->hasFocus());
    for (int i = 0; i < 3; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Uebung->nummer_edit));
    QTest::keyClick(Uebung->nummer_edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(Uebung->nummer_edit, QStringLiteral("4711"));
    QTest::keyClick(Uebung->nummer_edit, Qt::Key_Return);
    QCOMPARE(Uebung->aufgabe().nummer, 4711u);

    int n = 0;
    for (const Loesungsschritt& s : Uebung->aufgabe().loesung) {
      if (!s.gefragt) continue;
      QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Uebung->antworten[std::size_t(n)]));
      QTest::keyClicks(QApplication::focusWidget(),
                       QString::fromStdString(anzeige(s.wert, s.stellen)).replace('.', ','));
      if (++n < int(Uebung->antworten.size())) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(Uebung->bilanz_label->text(), QStringLiteral("%1 von %1 richtig").arg(n));

    // On to the buttons with Tab, each pressed with the space bar.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Uebung->pruefen_button));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Uebung->loesung_button));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QVERIFY(Uebung->loesung_label->isVisible());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Uebung->uebernehmen_button));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(Kalvo->Werte->currentWidget(), static_cast<QWidget*>(Kalvo->fixpr));
    QCOMPARE(m->MDIClient->activeSubWindow(), m->kindfenster_von(Kalvo));
    QCOMPARE(p->dialoge.anzahl(), 0);
  }
};
KALVO_TEST(TestUebungMenue)

#include "uebung_menue_test.moc"
