// The main window: start-up layout, enabled commands, window commands, redraw, grid, refresh and the
// status-bar hints.
#include "tests/shell/programm.h"

#include "platform/bild.h"
#include "platform/hinweise.h"
#include "tests/testlauf.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolButton>
#include <QtTest>
#include <memory>

using namespace kalvo;

namespace {

// Collects the text operations of a recorded picture in recording order and skips the other kinds,
// so two pictures can be compared by their labels.
QStringList bildtexte(const Bild& bild) {
  QStringList t;
  for (std::size_t i = 0; i < bild.anzahl(); ++i) {
    const Bild::Operation op = bild.operation(i);
    if (op.art == Bild::Operation::Art::text) t << op.text;
  }
  return t;
}

// The mask drops the alpha byte, so a pixel counts as white by its colour alone. Each comparison
// adds 0 or 1 to the sum.
int nicht_weisse_pixel(const QImage& bild) {
  int n = 0;
  for (int y = 0; y < bild.height(); ++y)
    for (int x = 0; x < bild.width(); ++x) n += (bild.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
  return n;
}

// Searches by object name through the global MainForm, not through p, and gives null when no
// action has that name.
QAction* aktion(const char* name) { return MainForm->findChild<QAction*>(QString::fromLatin1(name)); }

}  // namespace

// Unlike a suite sharing one program, init() builds a new Programm before each test and cleanup()
// destroys it, so changed parameters, layout and grid state start afresh. The helper's comparisons
// return only from the helper: the failure is recorded, but the calling test runs on.
class HauptfensterTest : public QObject {
  Q_OBJECT
  std::unique_ptr<Programm> p;

  // The layout rule: input window at the top left, `breite` wide and H high, the diagram beside it up to
  // the right edge of the client area.
  void nebeneinander_pruefen(int breite) {
    TMainForm* m = p->haupt();
    // With the tool bar at 30 and the status bar at 23, H is the client height minus 57. The 4 is
    // the part of the client area that the inside of the MDI area does not have.
    const int H = m->client_hoehe() - m->SpeedPanel->height() - m->StatusBar->height() - 4;
    QCOMPARE(p->kalvo_fenster()->geometry(), QRect(0, 0, breite, H));
    QCOMPARE(p->diagramm_fenster()->geometry(), QRect(breite, 0, m->client_breite() - breite - 4, H));
    // The two children fill the inside of the MDI area exactly: no gap, nothing hidden.
    QCOMPARE(H, m->MDIClient->viewport()->height());
    // right() is x + width - 1, hence the + 1. For breite 310 the diagram starts at 310 and is
    // client width - 314 wide, so it ends at client width - 4, which must equal the viewport
    // width.
    QCOMPARE(p->diagramm_fenster()->geometry().right() + 1, m->MDIClient->viewport()->width());
  }

 private slots:
  void init() {
    p = std::make_unique<Programm>();
    QVERIFY(p->bereit());
  }
  void cleanup() { p.reset(); }

  void fenster_beim_start() {
    TMainForm* m = p->haupt();
    QCOMPARE(m->windowTitle(), QStringLiteral("Kalvo (beta, Testversion)"));
    QCOMPARE(m->size(), QSize(780, 580));
    QCOMPARE(m->SpeedPanel->height(), 30);
    QCOMPARE(m->StatusBar->height(), 23);
    QCOMPARE(m->SaveBtn->geometry(), QRect(-1, 2, 25, 25));
    QCOMPARE(m->Zeichne->geometry(), QRect(27, 2, 25, 25));
    QCOMPARE(m->kopiere->geometry(), QRect(56, 2, 25, 25));
    QCOMPARE(m->kopiere->toolTip(), QStringLiteral("Grafik in Zwischenablage kopieren"));
    QCOMPARE(m->SaveBtn->toolTip(), QStringLiteral("Grafik speichern (WMF)"));
    QVERIFY(m->StatusBar->toolTip().isEmpty());
    QCOMPARE(m->MDIClient->subWindowList().size(), 2);
    // The start-up layout gives the input window 310 pixels; the tile command tested further down
    // gives it 300.
    nebeneinander_pruefen(310);
  }

  void erstes_diagramm_gezeichnet() {
    // Creating the input window ran the first update cycle into the diagram created before it.
    QCOMPARE(Kalvo->Gleichgewichtsmenge->text(), QStringLiteral("Gleichgewichtsmenge = 0.3750"));
    // Checked on two levels: the recorded operations must exist, and the canvas must really carry
    // them as more than 1000 coloured pixels.
    QVERIFY(grafik.anzahl() > 0);
    QVERIFY(!bildtexte(grafik).isEmpty());
    QVERIFY(QTest::qWaitForWindowExposed(Diagramm));
    QVERIFY(nicht_weisse_pixel(Diagramm->leinwand()) > 1000);
  }

  void befehle_nach_erster_aktivierung() {
    TMainForm* m = p->haupt();
    QVERIFY(m->SaveBtn->isEnabled());
    QVERIFY(m->kopiere->isEnabled());
    QVERIFY(m->WindowCascadeItem->isEnabled());
    QVERIFY(m->WindowTileItem->isEnabled());
  }

  void speichern_vor_der_ersten_aktivierung_gesperrt() {
    // A second frame without children: nothing has been activated in it yet.
    TMainForm* programm = MainForm;
    {
      TMainForm leer;
      // Before UpdateMenuItems() runs, a new frame has saving disabled but copying and redrawing
      // enabled. The call then disables copying too, as there is no child, while the menu entry
      // for saving stays enabled.
      QVERIFY(!leer.SaveBtn->isEnabled());
      QVERIFY(leer.kopiere->isEnabled());
      QVERIFY(leer.Zeichne->isEnabled());
      leer.UpdateMenuItems();
      QVERIFY(!leer.SaveBtn->isEnabled());
      QVERIFY(!leer.kopiere->isEnabled());
      QVERIFY(!leer.WindowTileItem->isEnabled());
      QVERIFY(leer.Grafikspreichernals1->isEnabled());
    }
    // Restored after the inner block has destroyed the second frame, because aktion() and other
    // tests reach the main window through this global.
    MainForm = programm;
  }

  // Only the presentation zoom's three steps and the lesson commands above the first separator line
  // carry keys.
  void menue_ohne_tastenkuerzel() {
    TMainForm* m = p->haupt();
    const QList<QAction*> lektion{m->LektionOeffnen1, m->LektionSpeichern1, m->LektionSpeichernUnter1};
    // The six actions allowed to have a shortcut. The loop below demands an empty shortcut from
    // every other entry and from the menu titles themselves, and reports the entry's text on
    // failure.
    const QList<QAction*> mit_taste = lektion + QList<QAction*>{m->Vergroessern1, m->Verkleinern1, m->Normalgroesse1};
    for (QAction* menue : m->MainMenu1->actions()) {
      QVERIFY(menue->shortcut().isEmpty());
      for (QAction* eintrag : menue->menu()->actions())
        if (!mit_taste.contains(eintrag)) QVERIFY2(eintrag->shortcut().isEmpty(), qPrintable(eintrag->text()));
    }
    // Fixes the order as well: the three lesson commands come first in the menu and the separator
    // N1 follows as the fourth entry.
    QCOMPARE(m->File1->actions().mid(0, 4), (QList<QAction*>{lektion[0], lektion[1], lektion[2], m->N1}));
    QVERIFY(m->N1->isSeparator());
  }

  void fensterliste_aktiviert_kind() {
    QMenu* fenster = p->haupt()->Window1;
    QAction* eintrag = nullptr;
    for (QAction* a : fenster->actions())
      if (a->text() == QStringLiteral("Diagramm")) eintrag = a;
    QVERIFY(eintrag != nullptr);
    // The input window is made active first; otherwise the diagram might already be active and
    // triggering its entry would prove nothing.
    p->haupt()->MDIClient->setActiveSubWindow(p->kalvo_fenster());
    eintrag->trigger();
    QCOMPARE(p->haupt()->MDIClient->activeSubWindow(), p->diagramm_fenster());
  }

  void nebeneinander_nach_ueberlappend() {
    aktion("WindowCascadeItem")->trigger();
    // The height is compared with itself, so only position and width count. Cascading passes if at
    // least one child has left the start-up layout: the input window from (0, 0) with width 310,
    // or the diagram from x = 310.
    QVERIFY(p->kalvo_fenster()->geometry() != QRect(0, 0, 310, p->kalvo_fenster()->height()) ||
            p->diagramm_fenster()->x() != 310);
    aktion("WindowTileItem")->trigger();
    nebeneinander_pruefen(300);
  }

  void nebeneinander_holt_maximiertes_zurueck() {
    // A maximised child cannot keep a tiled geometry, so the command has to restore it before
    // placing the two windows.
    p->diagramm_fenster()->showMaximized();
    aktion("WindowTileItem")->trigger();
    QVERIFY(!p->diagramm_fenster()->isMaximized());
    nebeneinander_pruefen(300);
  }

  void gitternetz_zweimal() {
    const std::size_t ohne = grafik.anzahl();
    const QStringList texte_ohne = bildtexte(grafik);
    // The notice is put into the picture on purpose. Its absence after the toggle shows that the
    // grid command redraws the picture instead of adding lines to the old one.
    hinweis_aktualisieren();
    QVERIFY(bildtexte(grafik).contains(QStringLiteral("Aktualisieren!")));

    aktion("Gitternetz1")->trigger();
    QVERIFY(gitter);
    QVERIFY(grafik.anzahl() > ohne);
    QVERIFY(!bildtexte(grafik).contains(QStringLiteral("Aktualisieren!")));
    // The menu entry shows no check mark; the state lives in the global gitter, which the second
    // trigger flips back.
    QVERIFY(!aktion("Gitternetz1")->isCheckable());

    aktion("Gitternetz1")->trigger();
    QVERIFY(!gitter);
    // Switching off must bring back the same number of operations and the same texts as before the
    // first toggle, so nothing of the grid is left behind.
    QCOMPARE(grafik.anzahl(), ohne);
    QCOMPARE(bildtexte(grafik), texte_ohne);
  }

  // The expected count is the number of times the warning about a negative quantity appears: two
  // for the redraw menu entry and the tool button, one for the update button.
  void neu_zeichnen_warnt_doppelt_data() {
    QTest::addColumn<QString>("befehl");
    QTest::addColumn<int>("warnungen");
    QTest::newRow("Grafik neu zeichnen (Menü)") << "Grafikneuzeichnen2" << 2;
    QTest::newRow("Werkzeugknopf Zeichne") << "Zeichne" << 2;
    QTest::newRow("Aktualisieren") << "Zeichnen" << 1;
  }
  void neu_zeichnen_warnt_doppelt() {
    QFETCH(QString, befehl);
    QFETCH(int, warnungen);
    // These parameters lead to an equilibrium quantity of -0.5000, which is below zero and so
    // triggers the warning.
    a = 2;
    b = 1;
    c = 1;
    d = -1;
    hinweis_aktualisieren();
    // Empties the record after the notice has been drawn, so that the count below covers the
    // command alone.
    p->dialoge.leeren();
    // The row gives just an object name. It is looked up as an action first and as a button
    // second, so menu entries are triggered and buttons get a real mouse click.
    if (QAction* eintrag = MainForm->findChild<QAction*>(befehl))
      eintrag->trigger();
    else if (auto* k = MainForm->findChild<QAbstractButton*>(befehl))
      QTest::mouseClick(k, Qt::LeftButton);
    // QStringList(n, text) repeats the text n times, so this checks the count and the wording
    // together.
    QCOMPARE(p->dialoge.texte(), QStringList(warnungen, QStringLiteral("Negative Menge!")));
    for (const auto& aufruf : p->dialoge.aufrufe) QCOMPARE(aufruf.knoepfe, unsigned(knopf_ok | knopf_abbrechen));
    QCOMPARE(Kalvo->Gleichgewichtsmenge->text(), QStringLiteral("Gleichgewichtsmenge = -0.5000"));
    // Only the update cycle's picture remains: the notice is gone.
    QVERIFY(!bildtexte(grafik).contains(QStringLiteral("Aktualisieren!")));
  }

  void neu_zeichnen_rechenfehler() {
    // With both b and d at zero the calculation divides by zero. The command must turn that into
    // one stop message instead of letting the error escape.
    b = 0;
    d = 0;
    aktion("Grafikneuzeichnen2")->trigger();
    QCOMPARE(p->dialoge.texte(ScriptDialoge::Art::stopmeldung),
             QStringList{QStringLiteral("Fließkommadivision durch Null.")});
  }

  void kind_schliessen_minimiert() {
    QMdiSubWindow* f = p->diagramm_fenster();
    // Closing a child only minimises it: both subwindows stay in the MDI area and the global
    // Diagramm stays valid.
    f->close();
    QVERIFY(f->isMinimized());
    QCOMPARE(p->haupt()->MDIClient->subWindowList().size(), 2);
    QVERIFY(Diagramm != nullptr);
  }

  void auffrischen_holt_minimiertes_diagramm() {
    QMdiSubWindow* f = p->diagramm_fenster();
    const QRect vorher = f->geometry();
    // Activating the other child first means the refresh has to do three things to pass: restore
    // the diagram, give it its old geometry and make it active.
    p->haupt()->MDIClient->setActiveSubWindow(p->kalvo_fenster());
    f->showMinimized();
    QVERIFY(f->isMinimized());
    // Any ordinary position will do here; the refresh must replace it with -999999, the value that
    // cursor_x holds afterwards.
    cursor_x = 300;
    aktion("Grafikneuzeichnen1")->trigger();
    QVERIFY(!f->isMinimized());
    QVERIFY(!f->isMaximized());
    QCOMPARE(f->geometry(), vorher);
    QCOMPARE(p->haupt()->MDIClient->activeSubWindow(), f);
    QCOMPARE(cursor_x, -999999);
  }

  void auffrischen_laesst_maximiert() {
    QMdiSubWindow* f = p->diagramm_fenster();
    // The counterpart to the test above: a refresh restores a minimised diagram but must not
    // shrink a maximised one.
    f->showMaximized();
    aktion("Grafikneuzeichnen1")->trigger();
    QVERIFY(f->isMaximized());
  }

  void auffrischen_zeigt_das_bild() {
    QVERIFY(QTest::qWaitForWindowExposed(Diagramm));
    // A cursor line on the screen is gone after the refresh; the picture itself stays.
    const QImage vorher = Diagramm->leinwand().copy();
    // The line has to change the canvas, which the next check makes sure of. Otherwise the final
    // comparison with the saved copy would pass even if the refresh did nothing.
    cursor_linie(0.5L);
    QVERIFY(Diagramm->leinwand() != vorher);
    aktion("Grafikneuzeichnen1")->trigger();
    QCOMPARE(Diagramm->leinwand(), vorher);
  }

  void hinweise_in_der_statuszeile_data() {
    // The first column holds object names, looked up below the main window. The last row expects
    // an empty text, so a control without a hint must clear the status bar.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::newRow("Seite Parameter") << "ParSheet"
                                     << "Angebots- und Nachfragefunktion spezifizieren";
    QTest::newRow("Registerkarten") << "Werte"
                                    << "Klicken Sie auf eine Registerkarte";
    QTest::newRow("Statuszeile") << "StatusBar"
                                 << "Statuszeile";
    QTest::newRow("Zeichne") << "Zeichne"
                             << "Grafik neu zeichnen";
    QTest::newRow("kopiere (leer)") << "kopiere"
                                    << "";
  }
  void hinweise_in_der_statuszeile() {
    QFETCH(QString, name);
    QFETCH(QString, text);
    QWidget* w = MainForm->findChild<QWidget*>(name);
    QVERIFY(w != nullptr);
    // The hint belongs to the tab bar, while the centre of the whole tab widget would lie on a
    // page.
    if (name == QStringLiteral("Werte")) w = Kalvo->Werte->tabBar();
    // Something else first, so that an empty text is a change.
    p->haupt()->Hinweis_zeigen(QStringLiteral("vorher"));
    QPoint punkt = w->rect().center();
    // Aims near the bottom right corner of the page, since its centre may be covered by a control
    // with a hint of its own.
    if (name == QStringLiteral("ParSheet")) punkt = QPoint(w->width() - 5, w->height() - 5);
    QTest::mouseMove(w, punkt);
    // The hint follows from mouse events, so the comparison is retried while the event loop runs.
    QTRY_COMPARE(p->statustext(), text);
  }

  void statuszeile_ohne_tooltip() {
    QWidget* leiste = MainForm->findChild<QWidget*>(QStringLiteral("StatusBar"));
    QVERIFY(leiste != nullptr);
    QVERIFY(leiste->toolTip().isEmpty());
    QCOMPARE(statustext_fuer(leiste), QStringLiteral("Statuszeile"));
  }

  void hinweis_eines_steuerelements() {
    // The fixed-price label has a hint of its own; the box next to it shows its page's hint.
    Kalvo->Werte->setCurrentWidget(Kalvo->fixpr);
    // The moves alternate between label and button, so each expected text differs from the one
    // before and a hint that failed to change would be noticed.
    QTest::mouseMove(Kalvo->fixpreis_label(), Kalvo->fixpreis_label()->rect().center());
    QTRY_COMPARE(p->statustext(), QStringLiteral("Preis"));
    QTest::mouseMove(Kalvo->fixpreis_setzen_button(), Kalvo->fixpreis_setzen_button()->rect().center());
    QTRY_COMPARE(p->statustext(), QStringLiteral("Einen Mindest- oder Höchstpreis setzen"));
    QTest::mouseMove(Kalvo->fixpreis_label(), Kalvo->fixpreis_label()->rect().center());
    QTRY_COMPARE(p->statustext(), QStringLiteral("Preis"));
    // Out of the label onto the bare page: Qt sends the label a leave and the page no enter, and the
    // label's hint goes with it.
    QTest::mouseMove(Kalvo->fixpr, QPoint(Kalvo->fixpr->width() - 5, Kalvo->fixpr->height() - 5));
    QTRY_COMPARE(p->statustext(), QStringLiteral("Einen Mindest- oder Höchstpreis setzen"));
  }

  void hinweis_eines_menueeintrags() {
    QMenu* datei = p->haupt()->File1;
    // popup() returns at once, unlike exec(), so the test can go on while the menu is open. Making
    // an entry active stands in for moving the highlight onto it.
    datei->popup(QPoint(10, 10));
    QVERIFY(QTest::qWaitForWindowExposed(datei));
    datei->setActiveAction(p->haupt()->Grafikspreichernals1);
    QCOMPARE(p->statustext(), QStringLiteral("Grafik im WMF-Format speichern"));
    datei->setActiveAction(p->haupt()->FileExitItem);
    QCOMPARE(p->statustext(), QStringLiteral("Anwendung beenden"));
    datei->hide();
  }
};
KALVO_TEST(HauptfensterTest)

#include "hauptfenster_test.moc"
