#pragma once
// The number display rule as the text a control, a label or the picture shows.
#include <QString>

#include "platform/kern/gleitkomma.h"

namespace kalvo {

QString zahl_anzeige(extended wert, int stellen);  // zahl_text, as a QString

}  // namespace kalvo
