#pragma once
// Small building blocks shared by the Steuern, Elastizitäten and Fixpreis pages: fixed labels, numbers
// with a given count of decimals, and the accessible names and descriptions.
#include "platform/kern/gleitkomma.h"
#include "platform/kern/zahlen.h"

#include <QLabel>
#include <QString>
#include <QWidget>

namespace kalvo::seitenbau {

// A label at its top left corner, as wide as its text.
inline QLabel* beschriftung(QWidget* eltern, const char* name, const QString& text, int x, int y) {
  auto* label = new QLabel(text, eltern);
  label->setObjectName(QString::fromLatin1(name));
  label->move(x, y);
  label->adjustSize();
  return label;
}

inline QString anzeige(extended wert, int stellen) { return QString::fromStdString(zahl_text(wert, stellen)); }

// Screen readers get a name for boxes without text of their own (the label in front of them) and the
// status text the main window would show over the control. Labels and buttons keep their visible text
// as name (an empty `name` leaves it to Qt).
inline void zugaenglich(QWidget* w, const QString& name, const QString& beschreibung) {
  if (!name.isEmpty()) w->setAccessibleName(name);
  w->setAccessibleDescription(beschreibung);
}

}  // namespace kalvo::seitenbau
