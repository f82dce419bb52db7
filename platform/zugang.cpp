#include "platform/zugang.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>

#include "platform/steuerung.h"

namespace kalvo {

namespace {

// What a screen reader learns about a box. Qt's own interface for combo boxes reports the edit text as
// the name on Linux and leaves the naming to the label relation, so the name we give a box would never
// be heard there; this one reports the name as set (the label's text) and the edit text as the value,
// with the same children (list, line edit where it has one) and the same action (open or close the list).
class KomboboxZugang : public QAccessibleWidget {
 public:
  explicit KomboboxZugang(QComboBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

  QComboBox* box() const { return static_cast<QComboBox*>(widget()); }

  int childCount() const override { return box()->lineEdit() != nullptr ? 2 : 1; }
  QAccessibleInterface* child(int i) const override {
    if (i == 0) return QAccessible::queryAccessibleInterface(box()->view());
    if (i == 1 && box()->lineEdit() != nullptr) return QAccessible::queryAccessibleInterface(box()->lineEdit());
    return nullptr;
  }
  int indexOfChild(const QAccessibleInterface* kind) const override {
    if (kind == nullptr) return -1;
    if (kind->object() == box()->view()) return 0;
    if (box()->lineEdit() != nullptr && kind->object() == box()->lineEdit()) return 1;
    return -1;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    if (box()->lineEdit() == nullptr) return nullptr;
    const QRect zeile(box()->lineEdit()->mapToGlobal(QPoint(0, 0)), box()->lineEdit()->size());
    return zeile.contains(x, y) ? child(1) : nullptr;
  }
  // The box is the focus proxy of its line edit: the line edit is where the focus really is.
  QAccessibleInterface* focusChild() const override {
    return box()->hasFocus() && box()->lineEdit() != nullptr ? child(1) : nullptr;
  }

  QString text(QAccessible::Text art) const override {
    if (art == QAccessible::Value)
      return box()->lineEdit() != nullptr ? box()->lineEdit()->text() : box()->currentText();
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

// A page asked for its children builds them first: a screen reader finds the same controls, names and
// hints whether or not the page has been shown.
class SeiteZugang : public QAccessibleWidget {
 public:
  explicit SeiteZugang(Seite* seite) : QAccessibleWidget(seite) {}

  Seite* seite() const { return static_cast<Seite*>(widget()); }

  int childCount() const override {
    seite()->bereitstellen();
    return QAccessibleWidget::childCount();
  }
  QAccessibleInterface* child(int i) const override {
    seite()->bereitstellen();
    return QAccessibleWidget::child(i);
  }
  int indexOfChild(const QAccessibleInterface* kind) const override {
    seite()->bereitstellen();
    return QAccessibleWidget::indexOfChild(kind);
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    seite()->bereitstellen();
    return QAccessibleWidget::childAt(x, y);
  }
};

}  // namespace

QAccessibleInterface* seite_zugang(const QString& klasse, QObject* objekt) {
  if (klasse == QLatin1String(Seite::staticMetaObject.className()) && qobject_cast<Seite*>(objekt) != nullptr)
    return new SeiteZugang(static_cast<Seite*>(objekt));
  return nullptr;
}

QAccessibleInterface* kombobox_zugang(const QString& klasse, QObject* objekt) {
  if (klasse == QLatin1String(Kombobox::staticMetaObject.className()) && qobject_cast<Kombobox*>(objekt) != nullptr)
    return new KomboboxZugang(static_cast<Kombobox*>(objekt));
  if (klasse == QLatin1String(Auswahlfeld::staticMetaObject.className()) &&
      qobject_cast<Auswahlfeld*>(objekt) != nullptr)
    return new KomboboxZugang(static_cast<Auswahlfeld*>(objekt));
  return nullptr;
}

}  // namespace kalvo
