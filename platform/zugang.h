#pragma once
// The accessibility bridge of our controls (inside the platform layer): what a screen reader hears.
#include <QAccessibleInterface>
#include <QString>

class QObject;

namespace kalvo {

// Qt's accessibility factory for Kombobox: its name as set, its edit text as the value.
QAccessibleInterface* kombobox_zugang(const QString& klasse, QObject* objekt);

}  // namespace kalvo
