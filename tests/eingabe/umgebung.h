#pragma once
// Test fixture of the input window: a fresh model, the diagram window and the input window as MDI
// children of one shown frame (as the program lays them out), and scripted dialogs.
//
//   class XyzTest : public QObject {
//     Q_OBJECT
//     std::unique_ptr<Umgebung> u;
//    private slots:
//     void init() { u = std::make_unique<Umgebung>(); QVERIFY(u->bereit()); }
//     void cleanup() { u.reset(); }
//     void fall() {
//       u->eingeben(u->kalvo()->b_edit, "abc");
//       u->taste(Qt::Key_Tab);                      // leaving the box runs its exit handler
//       QCOMPARE(u->dialoge.texte(), QStringList{"Wertebreich: 0 <= b <= 1E99"});
//     }
//   };
//
// Widgets are driven with real mouse and key events; `klicken` on a control of a hidden page first
// clicks that page's tab, as the user would.
#include "diagram/graf.h"
#include "eingabe/eingabe.h"
#include "model/defs.h"
#include "platform/bild.h"
#include "tests/diagram/hilfen.h"
#include "tests/scriptdialoge.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QTest>
#include <QWidget>
#include <cstddef>
#include <memory>
#include <vector>

class Umgebung {
 public:
  ScriptDialoge dialoge;  // first member: installed before the windows exist, removed after they are gone

  Umgebung() {
    kalvo::defs_initialisieren();
    rahmen_ = std::make_unique<QWidget>();
    rahmen_->setObjectName(QStringLiteral("Testrahmen"));
    rahmen_->resize(900, 700);
    mdi_ = new QMdiArea(rahmen_.get());
    mdi_->setGeometry(0, 0, 900, 700);
    // Created in the program's order: the input window draws into the diagram while it is created.
    auto* diagramm = new kalvo::TDiagramm;
    diagramm_fenster_ = mdi_->addSubWindow(diagramm);
    diagramm_fenster_->setGeometry(290, 0, 600, 640);
    auto* eingabe = new kalvo::TKalvo;
    kalvo_fenster_ = mdi_->addSubWindow(eingabe);
    kalvo_fenster_->setGeometry(0, 0, 290, 590);
    rahmen_->show();
    diagramm_fenster_->show();
    kalvo_fenster_->show();
    rahmen_->activateWindow();
    bereit_ = QTest::qWaitForWindowActive(rahmen_.get());
    mdi_->setActiveSubWindow(kalvo_fenster_);
  }

  ~Umgebung() {
    // Hidden first, so that the focus leaves the window without running exit handlers on the way out.
    rahmen_->hide();
    delete kalvo_fenster_;
    delete diagramm_fenster_;
    rahmen_.reset();
    kalvo::Kalvo = nullptr;
    kalvo::Diagramm = nullptr;
  }

  Umgebung(const Umgebung&) = delete;
  Umgebung& operator=(const Umgebung&) = delete;

  bool bereit() const { return bereit_ && kalvo::Kalvo != nullptr && kalvo::Diagramm != nullptr; }
  kalvo::TKalvo* kalvo() const { return kalvo::Kalvo; }
  kalvo::TDiagramm* diagramm() const { return kalvo::Diagramm; }
  QWidget* rahmen() const { return rahmen_.get(); }

  // A control of the input window by its object name (nullptr when there is none), with every page
  // built, as reaching it through its accessor would.
  template <class T = QWidget>
  T* element(const char* name) const {
    kalvo::Kalvo->seiten_bereit();
    return kalvo::Kalvo->findChild<T*>(QString::fromLatin1(name));
  }

  // Makes the page holding `w` the current one by clicking its tab.
  void seite_zeigen(QWidget* w) {
    auto* werte = kalvo::Kalvo->Werte;
    for (int i = 0; i < werte->count(); ++i) {
      QWidget* seite = werte->widget(i);
      if (seite == w || seite->isAncestorOf(w)) {
        if (werte->currentIndex() != i)
          QTest::mouseClick(werte->tabBar(), Qt::LeftButton, {}, werte->tabBar()->tabRect(i).center());
        return;
      }
    }
  }

  // A left click into the control (its editor for a combo box, the checked-state circle area for a radio
  // button), after showing its page.
  void klicken(QWidget* w) {
    seite_zeigen(w);
    QWidget* ziel = w;
    QPoint punkt = w->rect().center();
    if (auto* k = qobject_cast<QComboBox*>(w); k != nullptr && k->lineEdit() != nullptr) {
      ziel = k->lineEdit();
      punkt = ziel->rect().center();
    } else if (qobject_cast<QRadioButton*>(w) != nullptr) {
      punkt = QPoint(8, w->height() / 2);
    }
    QTest::mouseClick(ziel, Qt::LeftButton, {}, punkt);
  }

  // Clicks into the box, selects its whole text and types `text` in its place (an empty text clears it).
  void eingeben(QWidget* box, const QString& text) {
    klicken(box);
    QWidget* empfaenger = QApplication::focusWidget();
    QTest::keyClick(empfaenger, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
      QTest::keyClick(empfaenger, Qt::Key_Delete);
    else
      tippen(empfaenger, text);
  }

  // Types `text` key by key; characters outside ASCII ("∞") come as key events that carry only their text.
  static void tippen(QWidget* empfaenger, const QString& text) {
    for (const QChar z : text) {
      if (z.unicode() < 0x80) {
        QTest::keyClick(empfaenger, char(z.unicode()));
      } else {
        QTest::sendKeyEvent(QTest::Press, empfaenger, Qt::Key_unknown, QString(z), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, empfaenger, Qt::Key_unknown, QString(z), Qt::NoModifier);
      }
    }
  }

  // One key on the widget that has the focus.
  void taste(Qt::Key k, Qt::KeyboardModifiers mod = {}) { QTest::keyClick(QApplication::focusWidget(), k, mod); }

  // True when the focus lies in `w` (a combo box counts with its line edit).
  static bool hat_fokus(const QWidget* w) {
    const QWidget* f = QApplication::focusWidget();
    return f != nullptr && (f == w || w->isAncestorOf(f));
  }

  // A line of the picture as it was recorded, with the pen it was drawn with.
  struct Linie {
    int x1, y1, x2, y2;
    kalvo::Farbe farbe;
    int breite;
  };

  // The lines recorded in `bild` from operation `von` on, with their pen.
  static std::vector<Linie> linien(const kalvo::Bild& bild, std::size_t von = 0) {
    std::vector<Linie> ergebnis;
    for (const diagrammtest::Linie& l : diagrammtest::auswerten(bild, von).linien)
      ergebnis.push_back({l.von.x(), l.von.y(), l.nach.x(), l.nach.y(), l.stand.stiftfarbe, l.stand.stiftbreite});
    return ergebnis;
  }

  // The texts recorded in `bild` from operation `von` on.
  static QStringList texte(const kalvo::Bild& bild, std::size_t von = 0) {
    QStringList t;
    for (std::size_t i = von; i < bild.anzahl(); ++i) {
      const kalvo::Bild::Operation op = bild.operation(i);
      if (op.art == kalvo::Bild::Operation::Art::text) t << op.text;
    }
    return t;
  }

 private:
  std::unique_ptr<QWidget> rahmen_;
  QMdiArea* mdi_ = nullptr;
  QMdiSubWindow* diagramm_fenster_ = nullptr;
  QMdiSubWindow* kalvo_fenster_ = nullptr;
  bool bereit_ = false;
};
