#pragma once
// The controls the windows are built from, with the semantics the program relies on where Qt's own
// widgets behave differently: the combo box's index turns -1 as soon as the user types, program
// writes run no change handler, exit handlers run when the focus moves on inside the window.
#include <QComboBox>
#include <QFont>
#include <QGroupBox>
#include <QLineEdit>
#include <QList>
#include <QRect>
#include <QSlider>
#include <QStringList>
#include <QWidget>
#include <functional>

class QButtonGroup;
class QRadioButton;

namespace kalvo {

class Eingabefeld : public QLineEdit {  // TEdit
  Q_OBJECT
 public:
  explicit Eingabefeld(QWidget* eltern = nullptr);
  bool vom_benutzer_geaendert() const;  // user changed the text since the program last wrote it
  void text_setzen(const QString& t);   // program write: clears the flag; equal text emits nothing
 signals:
  void verlassen();               // focus moved to another control of the same window
  void taste(char16_t& zeichen);  // character typed; set to 0 to swallow it (13 = Return)
  void geaendert();               // text changed (user or program), only when it differs
 protected:
  void keyPressEvent(QKeyEvent* e) override;
};

class Kombobox : public QComboBox {  // editable TComboBox
  Q_OBJECT
 public:
  explicit Kombobox(QWidget* eltern = nullptr);  // editable, NoInsert, no completer
  int index() const;                             // -1 as soon as the user types; item index when picked
  QString text() const;
  void text_setzen(const QString& t);  // program write: index stays as it was
  void index_setzen(int i);            // selects an item (program), emits nothing
 signals:
  void verlassen();
  void taste(char16_t& zeichen);
  void geaendert();  // user typed or picked an item
 protected:
  bool eventFilter(QObject* objekt, QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  void getippt(const QString& t);
  bool taste_melden(QKeyEvent* e);
  const QKeyEvent* weitergereicht_ = nullptr;  // reported by the line edit, on its way to the combo box
};

// While it lives, the application's font is the one given; the one before comes back at its end. Qt lays out
// a new line edit's empty text with the application's font before the line edit takes its own: lent a font
// whose engine is loaded already (the input window lends its own), that layout finds it instead of looking
// up the desktop's default face and its stand-ins. Widgets take their fonts from their parents as before.
class Geliehene_schrift {
 public:
  explicit Geliehene_schrift(const QFont& schrift);
  ~Geliehene_schrift();
  Geliehene_schrift(const Geliehene_schrift&) = delete;
  Geliehene_schrift& operator=(const Geliehene_schrift&) = delete;

 private:
  QFont vorher_;
};

class Auswahlfeld : public QComboBox {  // a drop-down list to pick from, not to type into
  Q_OBJECT
 public:
  explicit Auswahlfeld(QWidget* eltern = nullptr);  // screen readers hear its name as set, its item as value
};

class Schieber : public QSlider {  // TTrackBar, vertical
  Q_OBJECT
 public:
  explicit Schieber(QWidget* eltern = nullptr);
  void position_setzen(int p);  // clamps to the range, emits nothing
 signals:
  void vom_benutzer_bewegt();  // only the user's moves
};

class Radiogruppe : public QGroupBox {  // TRadioGroup
  Q_OBJECT
 public:
  Radiogruppe(const QString& titel, const QStringList& eintraege, QWidget* eltern = nullptr);
  int index() const;
  void index_setzen(int i);  // program: emits nothing
  QRadioButton* knopf(int i) const;
 signals:
  void geklickt();  // the user picked an item
 private:
  QButtonGroup* gruppe_;
};

class Seite : public QWidget {  // TTabSheet with enter/exit
  Q_OBJECT
 public:
  explicit Seite(QWidget* eltern = nullptr);
  // Its controls stand at fixed positions: the page needs their bounding box (and a small margin), so
  // that a window too small for it scrolls instead of cutting controls off. Follows the controls as
  // they are added, moved, resized, shown or hidden.
  QSize minimumSizeHint() const override;

  // A page whose controls are built when first needed: before it is first shown, when a screen reader
  // asks for its children, or when the program reaches one of its controls (bereitstellen). Until then
  // the empty rectangles in `platz` hold the room its controls will take, so that the window sizes and
  // scrolls the pages as if they were there.
  void bauen_lassen(std::function<void()> bauen, const QList<QRect>& platz);
  void bereitstellen();
  void setVisible(bool sichtbar) override;

 signals:
  void betreten();
  void verlassen();

 protected:
  bool event(QEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  std::function<void()> bauen_;
  QList<QWidget*> platzhalter_;
};

// Tracks the focus inside one window (an MDI child's widget): when the focus moves from control A to control B
// of the same window, A's `verlassen` runs (then, if they lie on different Seiten, A's page `verlassen` and B's
// page `betreten`). Focus moving to another window fires nothing. Focus moves made inside an exit handler
// (e.g. back to A, or to a modal dialog) fire nothing more.
void fokus_verfolgen(QWidget* fenster);

// Runs `tun` (which moves the focus or hides controls) with the window's tracking silent: no exit or page
// handler runs for the moves it makes, and no earlier control is left afterwards; the next move starts
// from where the focus is then, or enters the window afresh.
void fokus_still(QWidget* fenster, const std::function<void()>& tun);

}  // namespace kalvo
