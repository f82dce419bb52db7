#pragma once
// Helpers of the tests of the Steuern, Elastizitäten and Fixpreis pages: the hatched areas read back out
// of a recorded picture, pixels of the diagram's canvas, and what a screen reader is told.
#include "platform/bild.h"
#include "tests/diagram/hilfen.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QColor>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPoint>
#include <QString>
#include <QWidget>
#include <cstddef>
#include <vector>

struct Flaeche {
  bool polygon;  // false: rectangle, `ecken` holds its two corners
  std::vector<QPoint> ecken;
  kalvo::Farbe stift, pinsel;
  kalvo::Pinselstil stil;
};

// The polygons and rectangles recorded in `bild` from operation `von` on.
inline std::vector<Flaeche> flaechen(const kalvo::Bild& bild, std::size_t von = 0) {
  std::vector<Flaeche> ergebnis;
  for (const diagrammtest::Flaeche& f : diagrammtest::auswerten(bild, von).flaechen)
    ergebnis.push_back({!f.rechteck, f.ecken, f.stand.stiftfarbe, f.stand.pinselfarbe, f.stand.pinselstil});
  return ergebnis;
}

// Columns of image row `y` whose pixel has exactly the colour `f`.
inline std::vector<int> spalten_in_farbe(const QImage& bild, int y, QColor f) {
  std::vector<int> s;
  for (int x = 0; x < bild.width(); ++x)
    if (bild.pixelColor(x, y) == f) s.push_back(x);
  return s;
}

// The name a screen reader announces: the accessible name where one is set, else what Qt derives from the
// visible text. (On Linux Qt's own name of an editable combo box is its text; ours is set explicitly.)
inline QString name_fuer_vorleser(QWidget* w) {
  if (!w->accessibleName().isEmpty()) return w->accessibleName();
  QAccessibleInterface* i = QAccessible::queryAccessibleInterface(w);
  return i != nullptr ? i->text(QAccessible::Name) : QString();
}

// The visible text of a label, button, group box, combo box or edit box.
inline QString sichtbarer_text(QWidget* w) {
  if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
  if (auto* k = qobject_cast<QAbstractButton*>(w)) return k->text();
  if (auto* g = qobject_cast<QGroupBox*>(w)) return g->title();
  if (auto* k = qobject_cast<QComboBox*>(w)) return k->currentText();
  if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
  return {};
}
