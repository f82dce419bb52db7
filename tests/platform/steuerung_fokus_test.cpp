// Focus tracking: exit handlers of boxes and enter/exit of pages from real focus moves.
#include "platform/ereignis.h"
#include "platform/steuerung.h"
#include "scriptdialoge.h"
#include "testlauf.h"

#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QAbstractItemView>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest>
#include <stdexcept>

using namespace kalvo;

namespace {

// Requests activation and waits until the window system grants it. A timeout is only a warning, so
// the test goes on and the focus comparisons after it show the failure. Show the window first,
// since a hidden one cannot become active.
void aktivieren(QWidget* w) {
  w->activateWindow();
  if (!QTest::qWaitForWindowActive(w)) qWarning("window not active");
}

// One tracked window: pages P1 {e1, k1} and P2 {e2, e3} in a tab widget, a button outside the pages;
// a second, untracked window with one box.
struct Fenster {
  QWidget w;
  QTabWidget* reiter;
  Seite *p1, *p2;
  Eingabefeld *e1, *e2, *e3;
  Kombobox* k1;
  QPushButton* knopf;
  QWidget w2;
  Eingabefeld* f2;
  // Signals in the order they fired, as "name.verlassen" or "name.betreten", for example
  // "e1.verlassen" before "P1.verlassen". The tests compare the whole list, so an extra or swapped
  // signal fails too.
  QStringList protokoll;

  // Returns its argument so that a widget is named in the same expression that creates it. The
  // names matter: widget() finds controls by them and melden() writes them into the log.
  template <class T>
  T* benennen(T* t, const char* name) {
    t->setObjectName(name);
    return t;
  }
  void melden(QObject* o, const char* was) { protokoll << o->objectName() + "." + was; }

  // Builds and names the controls and connects the log before tracking starts and the windows are
  // shown. Focus signals from showing the window therefore land in the log as well, which is why
  // tests begin with fokus_auf().
  Fenster() {
    w.setObjectName("w");
    auto* l = new QVBoxLayout(&w);
    reiter = benennen(new QTabWidget(&w), "reiter");
    // QTabWidget makes its tab bar itself; without this name the data rows could not address it as
    // "reiterleiste".
    reiter->tabBar()->setObjectName("reiterleiste");
    p1 = benennen(new Seite, "P1");
    p2 = benennen(new Seite, "P2");
    auto* l1 = new QVBoxLayout(p1);
    e1 = benennen(new Eingabefeld(p1), "e1");
    k1 = benennen(new Kombobox(p1), "k1");
    k1->addItems({"auto", "1", "2"});
    l1->addWidget(e1);
    l1->addWidget(k1);
    auto* l2 = new QVBoxLayout(p2);
    e2 = benennen(new Eingabefeld(p2), "e2");
    e3 = benennen(new Eingabefeld(p2), "e3");
    l2->addWidget(e2);
    l2->addWidget(e3);
    reiter->addTab(p1, "Parameter");
    reiter->addTab(p2, "Elastizitäten");
    knopf = benennen(new QPushButton("Aktualisieren", &w), "knopf");
    l->addWidget(reiter);
    l->addWidget(knopf);
    f2 = benennen(new Eingabefeld(&w2), "f2");
    new QVBoxLayout(&w2);
    w2.layout()->addWidget(f2);

    for (auto* e : {e1, e2, e3}) QObject::connect(e, &Eingabefeld::verlassen, [this, e] { melden(e, "verlassen"); });
    QObject::connect(k1, &Kombobox::verlassen, [this] { melden(k1, "verlassen"); });
    for (auto* p : {p1, p2}) {
      QObject::connect(p, &Seite::verlassen, [this, p] { melden(p, "verlassen"); });
      QObject::connect(p, &Seite::betreten, [this, p] { melden(p, "betreten"); });
    }
    fokus_verfolgen(&w);
    fokus_verfolgen(&w);  // a second call adds nothing
    // The second window is shown first and w activated last, so each test starts with w as the
    // active window.
    w2.show();
    w.show();
    aktivieren(&w);
  }

  // findChild searches descendants only, so the window's own name is checked separately. An
  // unknown name gives null, which the callers dereference: names in data rows must match those
  // given in the constructor.
  QWidget* widget(const QString& name) {
    if (name == w.objectName()) return &w;
    return w.findChild<QWidget*>(name);
  }
  // Sets the starting point of a test. The log is cleared after the move, so it then holds only
  // what the tested action causes.
  void fokus_auf(const QString& name) {
    widget(name)->setFocus(Qt::OtherFocusReason);
    protokoll.clear();
  }
  QString fokus() const {
    QWidget* f = QApplication::focusWidget();
    // The focus widget can be a child of the box, such as its inner line edit; the box's name is
    // reported then, as the data rows expect "k1".
    if (f != nullptr && qobject_cast<Kombobox*>(f->parentWidget()) != nullptr) f = f->parentWidget();
    return f != nullptr ? f->objectName() : QString("(keiner)");
  }
  // Runs one action written as "verb" or "verb:target". "seite:1" clicks the middle of the tab
  // with index 1, "klick:k1" clicks the widget of that name. QFAIL returns only from this helper:
  // an unknown verb marks the test as failed, but the caller runs on.
  void ausfuehren(const QString& aktion) {
    const QString ziel = aktion.section(':', 1);
    if (aktion == "tab")
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    else if (aktion == "backtab")
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    else if (aktion.startsWith("klick:"))
      QTest::mouseClick(widget(ziel), Qt::LeftButton);
    else if (aktion.startsWith("fokus:"))
      widget(ziel)->setFocus(Qt::TabFocusReason);
    else if (aktion.startsWith("seite:"))
      QTest::mouseClick(reiter->tabBar(), Qt::LeftButton, {}, reiter->tabBar()->tabRect(ziel.toInt()).center());
    else
      QFAIL(qPrintable("unknown action " + aktion));
  }
};

}  // namespace

// Each test drives real focus moves through Fenster or windows of its own and compares the signals
// with the expected ones. Two rules run through the cases: a box reports its exit before its page
// does, and a stay in another window is no exit. What counts is the control the focus was on
// before and the one it reaches next within the tracked window.
class FokusTest : public QObject {
  Q_OBJECT
 private slots:
  void wechsel_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("aktion");
    QTest::addColumn<QStringList>("erwartet");
    QTest::addColumn<QString>("fokus_danach");
    // Both boxes lie on P1, so only the box is left; no page signal may appear.
    QTest::newRow("Tab zum naechsten Feld") << "e1"
                                            << "tab" << QStringList{"e1.verlassen"} << "k1";
    QTest::newRow("Tab zurueck") << "k1"
                                 << "backtab" << QStringList{"k1.verlassen"} << "e1";
    QTest::newRow("Klick in die Kombobox") << "e1"
                                           << "klick:k1" << QStringList{"e1.verlassen"} << "k1";
    QTest::newRow("Kombobox zum Knopf") << "k1"
                                        << "klick:knopf" << QStringList{"k1.verlassen", "P1.verlassen"} << "knopf";
    QTest::newRow("Knopf zur Seite") << "knopf"
                                     << "fokus:e1" << QStringList{"P1.betreten"} << "e1";
    // The tab bar belongs to the tab widget but to none of its pages, so a move from it to k1
    // enters P1, and the reverse move leaves it.
    QTest::newRow("Reiterleiste zur Seite") << "reiterleiste"
                                            << "fokus:k1" << QStringList{"P1.betreten"} << "k1";
    QTest::newRow("Feld zur Reiterleiste")
        << "e1"
        << "fokus:reiterleiste" << QStringList{"e1.verlassen", "P1.verlassen"} << "reiterleiste";
    // One click yields all three signals in a fixed order: old box, old page, new page. The focus
    // ends on e2, the first box of P2.
    QTest::newRow("Reiter einer anderen Seite")
        << "e1"
        << "seite:1" << QStringList{"e1.verlassen", "P1.verlassen", "P2.betreten"} << "e2";
    QTest::newRow("derselbe Ort") << "e1"
                                  << "fokus:e1" << QStringList{} << "e1";
    QTest::newRow("Knopf zum Knopf") << "knopf"
                                     << "klick:knopf" << QStringList{} << "knopf";
  }
  void wechsel() {
    QFETCH(QString, start);
    QFETCH(QString, aktion);
    Fenster f;
    f.fokus_auf(start);
    // Makes sure the start really holds the focus; otherwise an empty log could pass for the wrong
    // reason.
    QCOMPARE(f.fokus(), start);
    f.ausfuehren(aktion);
    QTEST(f.protokoll, "erwartet");
    QTEST(f.fokus(), "fokus_danach");
  }

  void anderes_fenster_loest_nichts_aus() {
    Fenster f;
    f.fokus_auf("e1");
    aktivieren(&f.w2);
    f.f2->setFocus(Qt::MouseFocusReason);
    QCOMPARE(f.fokus(), "f2");
    QCOMPARE(f.protokoll, QStringList{});
    // Back in the window the focus returns to e1: still nothing.
    aktivieren(&f.w);
    QCOMPARE(f.fokus(), "e1");
    QCOMPARE(f.protokoll, QStringList{});
    // The stay in the other window must not have lost the last place: the next move inside w still
    // reports e1, exactly once. P1 is not left, as k1 lies on it too.
    QTest::mouseClick(f.k1, Qt::LeftButton);
    QCOMPARE(f.protokoll, QStringList{"e1.verlassen"});
  }

  void erster_fokus_betritt_die_seite() {
    // The first focus a tracked window ever gets comes from outside it: its page is entered.
    QWidget anderes;
    anderes.show();
    aktivieren(&anderes);
    QWidget w;
    auto* seite = new Seite(&w);
    seite->setObjectName("P");
    auto* l = new QVBoxLayout(&w);
    l->addWidget(seite);
    auto* feld = new Eingabefeld(seite);
    (new QVBoxLayout(seite))->addWidget(feld);
    QSignalSpy betreten(seite, &Seite::betreten);
    QSignalSpy verlassen(seite, &Seite::verlassen);
    // Tracking starts before the window is shown, so that its very first focus is already seen.
    fokus_verfolgen(&w);
    w.show();
    aktivieren(&w);
    feld->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(feld->hasFocus());
    // One entry is expected even though both the activation and setFocus can bring the focus to
    // the box.
    QCOMPARE(betreten.count(), 1);
    QCOMPARE(verlassen.count(), 0);
  }

  void auswahlliste_loest_nichts_aus() {
    // The drop-down list is a window of its own: opening it and picking an item is no exit.
    Fenster f;
    f.fokus_auf("k1");
    int geaendert = 0;
    QObject::connect(f.k1, &Kombobox::geaendert, [&] { ++geaendert; });
    f.k1->showPopup();
    QAbstractItemView* liste = f.k1->view();
    QTRY_VERIFY(liste->isVisible());
    // Row 2 is the third item, "2". visualRect is in viewport coordinates, so the click has to go
    // to the viewport and not to the view.
    const QRect r = liste->visualRect(liste->model()->index(2, 0));
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, r.center());
    QTRY_VERIFY(!liste->isVisible());
    QCOMPARE(f.k1->index(), 2);
    QCOMPARE(geaendert, 1);
    QCOMPARE(f.protokoll, QStringList{});
    QCOMPARE(f.fokus(), "k1");
  }

  void enter_springt_zum_knopf() {
    // The key handler moves the focus (as the Enter rule does): the box's exit runs at once, the key
    // never reaches the box.
    Fenster f;
    // The handler gets the character by reference: 13 is the carriage return of the Return key,
    // and setting it to 0 swallows the key. The digits typed before pass unchanged, so the text
    // stays "0.5".
    verbinden(f.e1, &Eingabefeld::taste, f.e1, [&](char16_t& z) {
      if (z != 13) return;
      f.knopf->setFocus();
      z = 0;
    });
    QSignalSpy return_an_feld(f.e1, &QLineEdit::returnPressed);
    f.fokus_auf("e1");
    QTest::keyClicks(f.e1, "0.5");
    QTest::keyClick(f.e1, Qt::Key_Return);
    QCOMPARE(f.protokoll, (QStringList{"e1.verlassen", "P1.verlassen"}));
    QCOMPARE(f.fokus(), "knopf");
    QCOMPARE(return_an_feld.count(), 0);
    QCOMPARE(f.e1->text(), "0.5");
  }

  void mdi_fenster() {
    // The real setting: both windows are MDI children of one frame.
    QMdiArea rahmen;
    auto* kalvo = new QWidget;
    auto* e1 = new Eingabefeld(kalvo);
    e1->setObjectName("e1");
    auto* e2 = new Eingabefeld(kalvo);
    e2->setObjectName("e2");
    auto* l = new QVBoxLayout(kalvo);
    l->addWidget(e1);
    l->addWidget(e2);
    auto* diagramm = new QWidget;
    // A plain QWidget takes no focus by default; without this policy the click below could not
    // move the focus to it.
    diagramm->setFocusPolicy(Qt::ClickFocus);
    QStringList protokoll;
    for (auto* e : {e1, e2}) QObject::connect(e, &Eingabefeld::verlassen, [&, e] { protokoll << e->objectName(); });
    QMdiSubWindow* k = rahmen.addSubWindow(kalvo);
    QMdiSubWindow* d = rahmen.addSubWindow(diagramm);
    // Only this child is tracked, not the frame, so the other child counts as another window
    // although both share one top-level window.
    fokus_verfolgen(kalvo);
    rahmen.resize(800, 600);
    rahmen.show();
    aktivieren(&rahmen);
    rahmen.setActiveSubWindow(k);
    e1->setFocus(Qt::MouseFocusReason);
    QVERIFY(e1->hasFocus());
    rahmen.setActiveSubWindow(d);
    QTest::mouseClick(diagramm, Qt::LeftButton);
    QVERIFY(diagramm->hasFocus());
    rahmen.setActiveSubWindow(k);
    QVERIFY(e1->hasFocus());
    QCOMPARE(protokoll, QStringList{});
    // Only a move to another box of the same child ends the stay on e1, hence a single entry after
    // the round trip.
    QTest::mouseClick(e2, Qt::LeftButton);
    QCOMPARE(protokoll, QStringList{"e1"});
  }

  void rueckkehr_auf_anderes_feld() {
    // The focus leaves for another window and comes back on another control: the exit fires then.
    Fenster f;
    f.fokus_auf("e2");
    f.reiter->setCurrentIndex(1);
    // Repeated on purpose: during the first call P2 is still hidden and e2 cannot hold the focus.
    // Now the page is showing, and the call also clears what the page change logged.
    f.fokus_auf("e2");
    aktivieren(&f.w2);
    QCOMPARE(f.protokoll, QStringList{});
    aktivieren(&f.w);
    f.e3->setFocus(Qt::MouseFocusReason);
    QCOMPARE(f.protokoll, QStringList{"e2.verlassen"});
  }

  // What an exit handler does with the focus is not a focus move of the user: nothing more fires, and
  // the next move starts where the focus really is.
  void handler_bewegt_fokus_data() {
    QTest::addColumn<QString>("verhalten");
    QTest::addColumn<QString>("aktion");
    QTest::addColumn<QString>("fokus_danach");
    QTest::addColumn<QStringList>("naechster_tab");
    QTest::newRow("zurueck ins Feld") << "zurueck"
                                      << "tab"
                                      << "e1" << QStringList{"e1.verlassen"};
    // The handler pulls the focus back to e1 before the page's exit is due, so "P1.verlassen" must
    // not follow although the button was clicked.
    QTest::newRow("zurueck, ohne Seitenwechsel") << "zurueck"
                                                 << "klick:knopf"
                                                 << "e1" << QStringList{"e1.verlassen"};
    // In the last two rows the focus stays on k1 after the handler, so the next Tab goes on to the
    // button and leaves both box and page.
    const QStringList k1_zum_knopf{"k1.verlassen", "P1.verlassen"};
    QTest::newRow("modaler Dialog") << "dialog"
                                    << "tab"
                                    << "k1" << k1_zum_knopf;
    QTest::newRow("Fehler im Handler") << "fehler"
                                       << "tab"
                                       << "k1" << k1_zum_knopf;
  }
  void handler_bewegt_fokus() {
    QFETCH(QString, verhalten);
    QFETCH(QString, aktion);
    ScriptDialoge dlg;
    Fenster f;
    // Lets the handler act once only. In the "zurueck" rows the closing Tab leaves e1 again, and a
    // second run would pull the focus back once more.
    bool aktiv = true;
    verbinden(f.e1, &Eingabefeld::verlassen, f.e1, [&] {
      if (!aktiv) return;
      aktiv = false;
      if (verhalten == "zurueck") {
        f.e1->setFocus();
      } else if (verhalten == "dialog") {
        QDialog d(&f.w);
        auto* feld = new QLineEdit(&d);
        // Queued before exec(), which blocks, and run by the dialog's own event loop. The first
        // timer moves the focus into the dialog, the second closes it, so the focus really leaves
        // the window while the exit handler is still running.
        QTimer::singleShot(0, &d, [&] {
          d.activateWindow();
          feld->setFocus();
          QTimer::singleShot(0, &d, &QDialog::accept);
        });
        d.exec();
        aktivieren(&f.w);
      } else {
        throw std::runtime_error("Fließkommadivision durch Null");
      }
    });
    f.fokus_auf("e1");
    f.ausfuehren(aktion);
    QCOMPARE(f.protokoll, QStringList{"e1.verlassen"});
    QTEST(f.fokus(), "fokus_danach");
    // The thrown message is expected as a dialog text with a full stop added; the other cases must
    // show no text at all.
    QCOMPARE(dlg.texte(), verhalten == "fehler" ? QStringList{"Fließkommadivision durch Null."} : QStringList{});
    f.protokoll.clear();
    f.ausfuehren("tab");
    QTEST(f.protokoll, "naechster_tab");
  }
};

KALVO_TEST(FokusTest)
#include "steuerung_fokus_test.moc"
