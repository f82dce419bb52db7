#pragma once
// Small building blocks shared by the Steuern, Elastizitäten and Fixpreis pages: fixed labels and numbers
// with a given count of decimals.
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

}  // namespace kalvo::seitenbau
