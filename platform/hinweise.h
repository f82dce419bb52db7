#pragma once
// Hints of controls and menu entries: "tool tip|status text"; a hint without '|' serves as both.
#include <QString>

class QWidget;

namespace kalvo {

void hinweis_setzen(QWidget* w, const QString& hinweis);  // "tool tip|status text"; without '|' both
// For controls whose tool tip is switched off: the hint still feeds the status bar.
void hinweis_setzen(QWidget* w, const QString& hinweis, bool tooltip_zeigen);
QString hinweis(const QWidget* w);          // the hint as set, or empty
QString statustext_fuer(const QWidget* w);  // status part of the first non-empty hint up the parents

// The two halves of a hint (also for hints of menu actions, which are no widgets).
QString tooltip_teil(const QString& hinweis);
QString status_teil(const QString& hinweis);

}  // namespace kalvo
