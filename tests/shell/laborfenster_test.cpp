// The lab window in the program: opened from the Dynamik page and from the window menu, following the
// steps, hidden by its close command, and the autoplay's messages in the status bar.
#include "tests/shell/programm.h"

#include "eingabe/eingabe.h"
#include "labor/labor.h"
#include "model/lektion.h"
#include "tests/testlauf.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QMenu>
#include <QStatusBar>
#include <QtTest>
#include <memory>

using namespace kalvo;

class LaborfensterTest : public QObject {
  Q_OBJECT
  std::unique_ptr<Programm> p;

  QMdiSubWindow* laborfenster() const { return p->haupt()->kindfenster_von(Anpassung); }
  void klicken(QWidget* w) {
    Kalvo->Werte->setCurrentWidget(Kalvo->TabSheet2);
    QTest::mouseClick(w, Qt::LeftButton);
  }

 private slots:
  void init() {
    p = std::make_unique<Programm>();
    QVERIFY(p->bereit());
  }
  void cleanup() { p.reset(); }

  void verlauf_oeffnet_und_folgt() {
    QVERIFY(Anpassung == nullptr);  // the start-up layout holds the two windows only
    klicken(Kalvo->verlauf());
    QVERIFY(laborfenster() != nullptr);
    QVERIFY(laborfenster()->isVisible());
    QCOMPARE(laborfenster()->windowTitle(), QStringLiteral("Anpassungsprozess"));
    QCOMPARE(p->haupt()->MDIClient->activeSubWindow(), laborfenster());
    QCOMPARE(Anpassung->modell->rowCount(), 1);
    klicken(Kalvo->schritt());
    klicken(Kalvo->schritt());
    QCOMPARE(Anpassung->modell->rowCount(), 3);
    klicken(Kalvo->neustart());
    QCOMPARE(Anpassung->modell->rowCount(), 1);
  }

  // A screen reader hears the verdict, the table with its cells and headers, and every button's name.
  void zugaenglich() {
    klicken(Kalvo->verlauf());
    QAccessibleInterface* urteil = QAccessible::queryAccessibleInterface(Anpassung->urteil);
    QCOMPARE(urteil->text(QAccessible::Name), QStringLiteral("Faktor -1.0000: Dauerschwingung"));
    QAccessibleInterface* tabelle = QAccessible::queryAccessibleInterface(Anpassung->tabelle);
    QCOMPARE(tabelle->role(), QAccessible::Table);
    QCOMPARE(tabelle->text(QAccessible::Name), QStringLiteral("Perioden"));
    QAccessibleTableInterface* zellen = tabelle->tableInterface();
    QVERIFY(zellen != nullptr);
    QCOMPARE(zellen->rowCount(), 1);
    QCOMPARE(zellen->columnCount(), 10);
    QCOMPARE(zellen->cellAt(0, 1)->text(QAccessible::Name), QStringLiteral("0.3750"));
    QCOMPARE(zellen->columnDescription(1), QStringLiteral("Preis"));
    for (QAbstractButton* k : Anpassung->findChildren<QAbstractButton*>())
      if (k->isVisible())
        QVERIFY2(!QAccessible::queryAccessibleInterface(k)->text(QAccessible::Name).isEmpty(),
                 qPrintable(k->objectName()));
    QCOMPARE(QAccessible::queryAccessibleInterface(Anpassung->zeitreihe)->text(QAccessible::Name),
             QStringLiteral("Zeitreihe von Preis und Menge"));
  }

  // Closing only hides it; the window menu lists it and its own entry brings the same window back.
  void schliessen_verbirgt() {
    p->haupt()->MDIClient->setActiveSubWindow(p->diagramm_fenster());
    p->haupt()->Anpassungsprozess1->trigger();
    TAnpassung* erstes = Anpassung;
    QVERIFY(erstes != nullptr && laborfenster()->isVisible());
    laborfenster()->close();
    QVERIFY(Anpassung == erstes);
    QVERIFY(laborfenster()->isHidden());
    // The window active before it takes over, so the keyboard (Tab, Ctrl+F6) still has a window.
    QCOMPARE(p->haupt()->MDIClient->activeSubWindow(), p->diagramm_fenster());
    QAction* eintrag = nullptr;
    for (QAction* a : p->haupt()->Window1->actions())
      if (a->text() == QStringLiteral("Anpassungsprozess")) eintrag = a;
    QVERIFY(eintrag != nullptr);
    eintrag->trigger();
    QVERIFY(laborfenster()->isVisible() && !laborfenster()->isMinimized());
    laborfenster()->close();
    p->haupt()->Anpassungsprozess1->trigger();
    QVERIFY(laborfenster()->isVisible());
    QCOMPARE(Anpassung, erstes);
    QCOMPARE(p->haupt()->MDIClient->subWindowList().size(), 3);
  }

  // A lesson starts the process afresh: the table holds its start row and the verdict is the lesson's.
  void lektion_beginnt_neu() {
    klicken(Kalvo->verlauf());
    klicken(Kalvo->schritt());
    Lektion l;
    l.modell = 2;
    Kalvo->lektion_anwenden(l);
    QCOMPARE(Anpassung->modell->rowCount(), 1);
    QCOMPARE(Kalvo->LUrteil()->text(), QStringLiteral("Faktor 0.5000: konvergiert monoton"));
    QCOMPARE(Anpassung->urteil->text(), Kalvo->LUrteil()->text());
  }

  // Opened after many periods, and as the periods go on, the table shows the latest one.
  void tabelle_zeigt_die_letzte_periode() {
    for (int i = 0; i < 40; ++i) klicken(Kalvo->schritt());
    klicken(Kalvo->verlauf());
    QApplication::processEvents();
    const auto sichtbar = [](int zeile) {
      QTableView* t = Anpassung->tabelle;
      return t->viewport()->rect().intersects(t->visualRect(t->model()->index(zeile, 0)));
    };
    QVERIFY(sichtbar(40));
    QVERIFY(!sichtbar(0));
    klicken(Kalvo->schritt());
    QApplication::processEvents();
    QVERIFY(sichtbar(41));
  }

  void autoplay_meldet_in_der_statuszeile() {
    klicken(Kalvo->abspielen());
    QCOMPARE(p->statustext(), QStringLiteral("Abspielen läuft"));
    klicken(Kalvo->abspielen());
    QCOMPARE(p->statustext(), QStringLiteral("Abspielen angehalten (Periode 0)"));
  }
};

KALVO_TEST(LaborfensterTest)
#include "laborfenster_test.moc"
