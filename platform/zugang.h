#pragma once
// The accessibility bridge of our controls (inside the platform layer): what a screen reader hears.
#include <QAccessibleInterface>
#include <QString>

class QObject;

namespace kalvo {

// Qt's accessibility factory for Kombobox and Auswahlfeld: the name as set, the edit text or the item
// picked as the value.
QAccessibleInterface* kombobox_zugang(const QString& klasse, QObject* objekt);

// The factory for Seite: a page that is not built yet builds its controls when asked for them.
QAccessibleInterface* seite_zugang(const QString& klasse, QObject* objekt);

}  // namespace kalvo
