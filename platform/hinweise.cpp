/*
 * Keeps a hint on each widget as a dynamic property, splits it into tool tip and status text, and
 * finds the status text by climbing the parents.
 */
#include "platform/hinweise.h"

#include <QVariant>
#include <QWidget>

namespace kalvo {

namespace {
const char* const hinweis_eigenschaft = "kalvo_hinweis";
}

QString tooltip_teil(const QString& hinweis) {
  const qsizetype strich = hinweis.indexOf(QLatin1Char('|'));
  return strich < 0 ? hinweis : hinweis.left(strich);
}

// Both halves split at the first bar only: "a|b|c" gives "a" and "b|c".
QString status_teil(const QString& hinweis) {
  const qsizetype strich = hinweis.indexOf(QLatin1Char('|'));
  return strich < 0 ? hinweis : hinweis.mid(strich + 1);
}

void hinweis_setzen(QWidget* w, const QString& hinweis) { hinweis_setzen(w, hinweis, true); }

void hinweis_setzen(QWidget* w, const QString& hinweis, bool tooltip_zeigen) {
  w->setProperty(hinweis_eigenschaft, hinweis);
  // The empty string also clears a tool tip set earlier.
  w->setToolTip(tooltip_zeigen ? tooltip_teil(hinweis) : QString());
}

QString hinweis(const QWidget* w) { return w != nullptr ? w->property(hinweis_eigenschaft).toString() : QString(); }

QString statustext_fuer(const QWidget* w) {
  // The first control with a hint decides, even when its status part is empty ("tip|").
  for (const QWidget* p = w; p != nullptr; p = p->parentWidget()) {
    const QString h = hinweis(p);
    if (!h.isEmpty()) return status_teil(h);
  }
  return {};
}

}  // namespace kalvo
