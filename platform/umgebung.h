#pragma once
// Settings the program makes in its own environment for Qt, which the programs it starts (the desktop's
// opener, the browser behind it) must not inherit: they would change how those draw.
#include <QByteArray>
#include <QProcessEnvironment>

namespace kalvo {

// Sets `name` to `wert` unless the environment has it already: a user's own setting wins and is passed on.
void fuer_qt_setzen(const char* name, const QByteArray& wert);

// The environment for a program the program starts: as it is, without the settings made above.
QProcessEnvironment umgebung_fuer_gestartete();

}  // namespace kalvo
