#include "platform/steuerung.h"

#include "platform/ereignis.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QButtonGroup>
#include <QKeyEvent>
#include <QPointer>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

namespace kalvo {

namespace {

// The character a key press delivers to the key handler, or 0 for keys that deliver none
// (cursor keys, function keys, shortcuts).
char16_t zeichen_der_taste(const QKeyEvent* e) {
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) return 13;
  if ((e->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) != 0) return 0;
  const QString t = e->text();
  if (t.size() != 1 || !t.at(0).isPrint()) return 0;
  return t.at(0).unicode();
}

// The key press a handler asked for instead: only its character counts, so no key code triggers
// a special action of the line edit.
QKeyEvent ersatz_taste(const QKeyEvent* e, char16_t zeichen) {
  return QKeyEvent(QEvent::KeyPress, Qt::Key_unknown, e->modifiers() & ~Qt::KeyboardModifiers(Qt::ControlModifier),
                   QString(QChar(zeichen)));
}

// What a screen reader learns about a box. Qt's own interface for combo boxes reports the edit text as
// the name on Linux and leaves the naming to the label relation, so the name we give a box would never
// be heard there; this one reports the name as set (the label's text) and the edit text as the value,
// with the same children (list, line edit) and the same action (open or close the list).
class KomboboxZugang : public QAccessibleWidget {
 public:
  explicit KomboboxZugang(Kombobox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

  QComboBox* box() const { return static_cast<QComboBox*>(widget()); }

  int childCount() const override { return 2; }
  QAccessibleInterface* child(int i) const override {
    if (i == 0) return QAccessible::queryAccessibleInterface(box()->view());
    if (i == 1) return QAccessible::queryAccessibleInterface(box()->lineEdit());
    return nullptr;
  }
  int indexOfChild(const QAccessibleInterface* kind) const override {
    if (kind == nullptr) return -1;
    if (kind->object() == box()->view()) return 0;
    if (kind->object() == box()->lineEdit()) return 1;
    return -1;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    const QRect zeile(box()->lineEdit()->mapToGlobal(QPoint(0, 0)), box()->lineEdit()->size());
    return zeile.contains(x, y) ? child(1) : nullptr;
  }
  // The box is the focus proxy of its line edit: the line edit is where the focus really is.
  QAccessibleInterface* focusChild() const override { return box()->hasFocus() ? child(1) : nullptr; }

  QString text(QAccessible::Text art) const override {
    if (art == QAccessible::Value) return box()->lineEdit()->text();
    return QAccessibleWidget::text(art);
  }

  QStringList actionNames() const override {
    return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
  }
  void doAction(const QString& aktion) override {
    if (aktion != showMenuAction() && aktion != pressAction()) return QAccessibleWidget::doAction(aktion);
    if (box()->view()->isVisible())
      box()->hidePopup();
    else
      box()->showPopup();
  }
};

QAccessibleInterface* kombobox_zugang(const QString& klasse, QObject* objekt) {
  auto* box = qobject_cast<Kombobox*>(objekt);
  if (box == nullptr || klasse != QLatin1String(Kombobox::staticMetaObject.className())) return nullptr;
  return new KomboboxZugang(box);
}

}  // namespace

// ---- Eingabefeld ----

Eingabefeld::Eingabefeld(QWidget* eltern) : QLineEdit(eltern) {
  // QLineEdit reports textChanged only for a text that differs, so an equal write runs nothing.
  connect(this, &QLineEdit::textChanged, this, &Eingabefeld::geaendert);
}

bool Eingabefeld::vom_benutzer_geaendert() const { return isModified(); }

void Eingabefeld::text_setzen(const QString& t) {
  setText(t);
  setModified(false);
}

void Eingabefeld::keyPressEvent(QKeyEvent* e) {
  const char16_t original = zeichen_der_taste(e);
  if (original == 0) {
    QLineEdit::keyPressEvent(e);
    return;
  }
  char16_t zeichen = original;
  emit taste(zeichen);
  if (zeichen == 0) {
    e->accept();
    return;
  }
  if (zeichen == original) {
    QLineEdit::keyPressEvent(e);
    return;
  }
  QKeyEvent ersatz = ersatz_taste(e, zeichen);
  QLineEdit::keyPressEvent(&ersatz);
  e->setAccepted(ersatz.isAccepted());
}

// ---- Kombobox ----

Kombobox::Kombobox(QWidget* eltern) : QComboBox(eltern) {
  setEditable(true);
  setInsertPolicy(QComboBox::NoInsert);
  setCompleter(nullptr);
  lineEdit()->installEventFilter(this);
  // Qt selects the item whose text equals the typed one when editing finishes (Return, focus out); here
  // a typed text stays typed text (index -1) until the user picks an item.
  disconnect(lineEdit(), SIGNAL(editingFinished()), this, nullptr);
  connect(lineEdit(), &QLineEdit::textEdited, this, &Kombobox::getippt);
  connect(this, &QComboBox::activated, this, &Kombobox::geaendert);
  QAccessible::installFactory(kombobox_zugang);  // installed once, however many boxes there are
}

int Kombobox::index() const { return currentIndex(); }

QString Kombobox::text() const { return currentText(); }

void Kombobox::text_setzen(const QString& t) {
  const QSignalBlocker sperre(this);
  setEditText(t);
}

void Kombobox::index_setzen(int i) {
  const QSignalBlocker sperre(this);
  setCurrentIndex(i);
}

void Kombobox::getippt(const QString& t) {
  if (currentIndex() != -1) {
    // Leaving the item resets the edit text; the user's text and cursor go back in place.
    const int cursor = lineEdit()->cursorPosition();
    const QSignalBlocker sperre(this);
    const QSignalBlocker sperre_zeile(lineEdit());
    setCurrentIndex(-1);
    lineEdit()->setText(t);
    lineEdit()->setCursorPosition(cursor);
  }
  emit geaendert();
}

// The typed character goes to the key handler first; false = deliver the key as it is.
bool Kombobox::taste_melden(QKeyEvent* e) {
  const char16_t original = zeichen_der_taste(e);
  if (original == 0) return false;
  char16_t zeichen = original;
  emit taste(zeichen);
  if (zeichen == original) return false;
  if (zeichen != 0) {
    QKeyEvent ersatz = ersatz_taste(e, zeichen);
    lineEdit()->event(&ersatz);
  }
  e->accept();
  return true;
}

// Keys normally come to the combo box (the line edit's focus proxy), which hands them to the line edit.
// A key sent to the line edit itself is reported here; if the line edit ignores it (Return), Qt passes
// the same event on to the combo box, where it must not be reported a second time.
bool Kombobox::eventFilter(QObject* objekt, QEvent* e) {
  if (objekt != lineEdit() || e->type() != QEvent::KeyPress) return QComboBox::eventFilter(objekt, e);
  auto* k = static_cast<QKeyEvent*>(e);
  weitergereicht_ = nullptr;
  if (taste_melden(k)) return true;
  k->accept();
  lineEdit()->event(k);
  if (!k->isAccepted()) weitergereicht_ = k;
  return true;
}

void Kombobox::keyPressEvent(QKeyEvent* e) {
  const bool schon_gemeldet = e == weitergereicht_;
  weitergereicht_ = nullptr;
  if (schon_gemeldet || !taste_melden(e)) QComboBox::keyPressEvent(e);
}

// ---- Schieber ----

Schieber::Schieber(QWidget* eltern) : QSlider(Qt::Vertical, eltern) {
  setRange(0, 100);
  setTickPosition(QSlider::TicksRight);
  setTickInterval(5);
  // Position 0 is the top end, and the keys move the handle the way it looks.
  setInvertedAppearance(true);
  setInvertedControls(true);
  connect(this, &QAbstractSlider::valueChanged, this, &Schieber::vom_benutzer_bewegt);
}

void Schieber::position_setzen(int p) {
  const QSignalBlocker sperre(this);
  setValue(std::clamp(p, minimum(), maximum()));
}

// ---- Radiogruppe ----

Radiogruppe::Radiogruppe(const QString& titel, const QStringList& eintraege, QWidget* eltern)
    : QGroupBox(titel, eltern), gruppe_(new QButtonGroup(this)) {
  auto* anordnung = new QVBoxLayout(this);
  for (int i = 0; i < eintraege.size(); ++i) {
    auto* k = new QRadioButton(eintraege[i], this);
    gruppe_->addButton(k, i);
    anordnung->addWidget(k);
  }
  connect(gruppe_, &QButtonGroup::idClicked, this, &Radiogruppe::geklickt);
}

int Radiogruppe::index() const { return gruppe_->checkedId(); }

void Radiogruppe::index_setzen(int i) {
  if (QAbstractButton* k = gruppe_->button(i)) {
    k->setChecked(true);
    return;
  }
  // No item: an exclusive group cannot uncheck its checked button directly.
  if (QAbstractButton* k = gruppe_->checkedButton()) {
    gruppe_->setExclusive(false);
    k->setChecked(false);
    gruppe_->setExclusive(true);
  }
}

QRadioButton* Radiogruppe::knopf(int i) const { return qobject_cast<QRadioButton*>(gruppe_->button(i)); }

// ---- Seite ----

Seite::Seite(QWidget* eltern) : QWidget(eltern) {}

// ---- focus tracking ----

namespace {

// Per tracked window: which control last had the focus inside it, and whether one of its handlers
// is running (focus moves made by a handler are the handler's business, not new exits).
class Fokusverfolger : public QObject {
 public:
  explicit Fokusverfolger(QWidget* fenster) : QObject(fenster), fenster_(fenster) {}

  QWidget* fenster() const { return fenster_; }

  // The focus may already be inside: that control is where the first move starts from.
  void anfangen() {
    QWidget* jetzt = QApplication::focusWidget();
    if (liegt_im_fenster(jetzt)) letzte_ = jetzt;
  }

  void fokus_gewechselt(QWidget* neu) {
    if (in_handler_ || fenster_ == nullptr || !liegt_im_fenster(neu)) return;
    QPointer<QWidget> alt = letzte_;
    letzte_ = neu;
    if (alt == nullptr) {
      // First focus in this window: entering a page from outside.
      in_handler_ = true;
      if (Seite* s = seite_von(neu)) geschuetzt([&] { emit s->betreten(); });
      nachher(neu);
      return;
    }
    QWidget* von = steuerelement(alt);
    QWidget* nach = steuerelement(neu);
    if (von == nach) return;
    in_handler_ = true;
    QPointer<Seite> seite_alt = seite_von(alt);
    if (auto* e = qobject_cast<Eingabefeld*>(von))
      geschuetzt([&] { emit e->verlassen(); });
    else if (auto* k = qobject_cast<Kombobox*>(von))
      geschuetzt([&] { emit k->verlassen(); });
    // The exit handler may have put the focus elsewhere (back into the box it rejected): the page
    // change is judged by where the focus is now.
    QWidget* ziel = QApplication::focusWidget();
    if (!liegt_im_fenster(ziel)) ziel = neu;
    Seite* seite_neu = seite_von(ziel);
    if (seite_alt != seite_neu) {
      if (seite_alt != nullptr) geschuetzt([&] { emit seite_alt->verlassen(); });
      if (seite_neu != nullptr) geschuetzt([&] { emit seite_neu->betreten(); });
    }
    nachher(ziel);
  }

 private:
  void nachher(QWidget* vorgesehen) {
    in_handler_ = false;
    QWidget* jetzt = QApplication::focusWidget();
    letzte_ = liegt_im_fenster(jetzt) ? jetzt : vorgesehen;
  }

  bool liegt_im_fenster(const QWidget* w) const {
    return w != nullptr && fenster_ != nullptr && (w == fenster_ || fenster_->isAncestorOf(w));
  }

  // The control a focus widget belongs to: a combo box's inner line edit is the combo box.
  QWidget* steuerelement(QWidget* w) const {
    for (QWidget* p = w; p != nullptr && p != fenster_; p = p->parentWidget())
      if (qobject_cast<Kombobox*>(p) != nullptr || qobject_cast<Eingabefeld*>(p) != nullptr) return p;
    return w;
  }

  Seite* seite_von(QWidget* w) const {
    for (QWidget* p = w; p != nullptr && p != fenster_; p = p->parentWidget())
      if (auto* s = qobject_cast<Seite*>(p)) return s;
    return nullptr;
  }

  QPointer<QWidget> fenster_;
  QPointer<QWidget> letzte_;
  bool in_handler_ = false;
};

std::vector<QPointer<Fokusverfolger>>& verfolger() {
  static std::vector<QPointer<Fokusverfolger>> liste;
  return liste;
}

void fokus_gewechselt(QWidget*, QWidget* neu) {
  auto& liste = verfolger();
  std::erase_if(liste, [](const QPointer<Fokusverfolger>& v) { return v.isNull(); });
  // A handler may track a new window; work on a copy of the list.
  const auto kopie = liste;
  for (const auto& v : kopie)
    if (v != nullptr) v->fokus_gewechselt(neu);
}

}  // namespace

void fokus_verfolgen(QWidget* fenster) {
  if (fenster == nullptr) return;
  static bool verbunden = false;
  if (!verbunden) {
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (app == nullptr) return;
    QObject::connect(app, &QApplication::focusChanged, app, &fokus_gewechselt);
    verbunden = true;
  }
  auto& liste = verfolger();
  for (const auto& v : liste)
    if (v != nullptr && v->fenster() == fenster) return;
  auto* v = new Fokusverfolger(fenster);
  liste.emplace_back(v);
  v->anfangen();
}

}  // namespace kalvo
