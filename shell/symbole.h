#pragma once
// The program's icon and the pictures of the three tool buttons, each with a normal and a disabled look.
#include <QIcon>

namespace kalvo {

QIcon programmsymbol();
QIcon symbol_speichern();  // a diskette
QIcon symbol_zeichnen();   // two crossing market lines
QIcon symbol_kopieren();   // two sheets

}  // namespace kalvo
