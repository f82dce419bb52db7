#include "platform/steuerung.h"

#include "platform/zugang.h"

#include <QAccessible>
#include <QButtonGroup>
#include <QChildEvent>
#include <QCompleter>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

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

// Given to a new line edit so that QComboBox::setLineEdit makes no completer of its own, which the box
// would turn off at once: it never completes anything, and one serves every box.
QCompleter* platzhalter_vervollstaendigung() {
  static QPointer<QCompleter> platzhalter;
  if (platzhalter.isNull()) platzhalter = new QCompleter(qApp);
  return platzhalter;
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

// Made editable as setEditable(true) makes a box, without the default completer that it would build only
// for the box to turn it off. The list's popup is made now, as setEditable makes it, yet for the box that
// is already editable: it gets the view, delegate, sizes and looks that setEditable leaves, without the
// hidden scroll arrows of a menu-like popup, which setEditable builds while the box is not yet editable
// and never shows after. Not later: Qt gives the line edit the box's palette when it makes the popup,
// which would undo a text colour given to the line edit meanwhile.
Kombobox::Kombobox(QWidget* eltern) : QComboBox(eltern) {
  auto* zeile = new QLineEdit(this);
  zeile->setPalette(palette());
  zeile->setCompleter(platzhalter_vervollstaendigung());
  setLineEdit(zeile);
  setCompleter(nullptr);
  view();
  if (!testAttribute(Qt::WA_Resized)) adjustSize();
  setInsertPolicy(QComboBox::NoInsert);
  lineEdit()->installEventFilter(this);
  // Qt selects the item whose text equals the typed one when editing finishes (Return, focus out); here
  // a typed text stays typed text (index -1) until the user picks an item.
  disconnect(lineEdit(), SIGNAL(editingFinished()), this, nullptr);
  connect(lineEdit(), &QLineEdit::textEdited, this, &Kombobox::getippt);
  connect(this, &QComboBox::activated, this, &Kombobox::geaendert);
  QAccessible::installFactory(kombobox_zugang);  // installed once, however many boxes there are
}

// ---- Geliehene_schrift ----

// QGuiApplication's setFont, not QApplication's: that one would also drop the fonts the desktop gives
// single classes of widgets and send every window a font change.
Geliehene_schrift::Geliehene_schrift(const QFont& schrift) : vorher_(QGuiApplication::font()) {
  if (schrift != vorher_) QGuiApplication::setFont(schrift);
}

Geliehene_schrift::~Geliehene_schrift() {
  if (QGuiApplication::font() != vorher_) QGuiApplication::setFont(vorher_);
}

// ---- Auswahlfeld ----

Auswahlfeld::Auswahlfeld(QWidget* eltern) : QComboBox(eltern) {
  QAccessible::installFactory(kombobox_zugang);
  // The list is made now, not later by the first change of the font, so the box keeps the same children.
  view();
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

Seite::Seite(QWidget* eltern) : QWidget(eltern) { QAccessible::installFactory(seite_zugang); }

void Seite::bauen_lassen(std::function<void()> bauen, const QList<QRect>& platz) {
  bauen_ = std::move(bauen);
  for (const QRect& r : platz) {
    auto* halter = new QWidget(this);
    halter->setGeometry(r);
    platzhalter_ << halter;
  }
}

void Seite::bereitstellen() {
  if (!bauen_) return;
  // Cleared first: the build reaches its own controls through the accessors that call this.
  const std::function<void()> bauen = std::exchange(bauen_, nullptr);
  qDeleteAll(std::exchange(platzhalter_, {}));
  bauen();
}

void Seite::setVisible(bool sichtbar) {
  // Built before Qt shows it, so that the new controls are shown with the page and take part in the
  // focus move to it.
  if (sichtbar) bereitstellen();
  QWidget::setVisible(sichtbar);
}

QSize Seite::minimumSizeHint() const {
  constexpr int rand = 4;
  const QRect inhalt = childrenRect();
  if (inhalt.isEmpty()) return QWidget::minimumSizeHint();
  return QSize(inhalt.right() + 1 + rand, inhalt.bottom() + 1 + rand);
}

bool Seite::event(QEvent* e) {
  if (e->type() == QEvent::ChildAdded) {
    // The child may still be under construction: only its QObject side is used here.
    QObject* kind = static_cast<QChildEvent*>(e)->child();
    if (kind->isWidgetType()) kind->installEventFilter(this);
    updateGeometry();
  } else if (e->type() == QEvent::ChildRemoved) {
    updateGeometry();
  }
  return QWidget::event(e);
}

bool Seite::eventFilter(QObject* o, QEvent* e) {
  switch (e->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
      if (o->parent() == this) updateGeometry();
      break;
    default: break;
  }
  return QWidget::eventFilter(o, e);
}

}  // namespace kalvo
