/*
 * Converts the UTF-8 std::string from zahl_text to a QString, formatting nothing itself.
 */
#include "platform/zahlanzeige.h"

#include "platform/kern/zahlen.h"

namespace kalvo {

QString zahl_anzeige(extended wert, int stellen) { return QString::fromStdString(zahl_text(wert, stellen)); }

}  // namespace kalvo
