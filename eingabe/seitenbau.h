#pragma once
// Small building blocks shared by the pages: fixed labels, buttons, drop-down boxes and numbers with a given count of
// decimals.
#include "eingabe/eingabe.h"
#include "platform/kern/gleitkomma.h"
#include "platform/steuerung.h"

#include <QLabel>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace kalvo::seitenbau {

// The property that keeps a label's first text, which a newly opened lesson shows again.
inline constexpr const char* anfangstext = "kalvo_anfangstext";

// A label at its top left corner, as wide as its text.
inline QLabel* beschriftung(QWidget* eltern, const char* name, const QString& text, int x, int y) {
  auto* label = new QLabel(text, eltern);
  label->setObjectName(QString::fromLatin1(name));
  label->setProperty(anfangstext, text);
  label->move(x, y);
  label->adjustSize();
  return label;
}

// A label whose accessible description is already in place (its hint is its page's).
inline QLabel* fester_text(QWidget* eltern, const char* name, const QString& text, int x, int y) {
  QLabel* label = beschriftung(eltern, name, text, x, y);
  barrierefrei_setzen(label);
  return label;
}

// A push button; Enter presses the focused button, as on the user's desktop.
inline QPushButton* knopf(QWidget* eltern, const char* name, const QString& text, int x, int y, int breite) {
  auto* k = new QPushButton(text, eltern);
  k->setObjectName(QString::fromLatin1(name));
  k->setGeometry(x, y, breite, 25);
  k->setAutoDefault(true);
  barrierefrei_setzen(k);
  return k;
}

// An editable drop-down box with its items, named for screen readers as the label in front of it.
inline Kombobox* auswahlbox(QWidget* eltern, const char* name, const QStringList& eintraege, const QString& zugangsname,
                            int x, int y, int breite) {
  auto* k = new Kombobox(eltern);
  k->setObjectName(QString::fromLatin1(name));
  k->setGeometry(x, y, breite, 24);
  k->addItems(eintraege);
  barrierefrei_setzen(k, zugangsname);
  return k;
}

}  // namespace kalvo::seitenbau
