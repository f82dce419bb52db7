#pragma once
// The diagram of an exercise, drawn with the routines the pages use, into a picture of its own: the
// market's axes and lines, and with the solution the figures the pages would show for it.
#include "model/aufgaben.h"
#include "platform/bild.h"

namespace kalvo {

// A picture of the diagram's size and base font, for a task diagram or a sheet.
Bild aufgabenbild_anlegen();

// What the picture shows: the bare axes (a sheet's diagram to draw into), the market's two lines, or the
// lines with the figures of the solution.
enum class Bildinhalt { achsen, markt, loesung };

// Draws into `bild` (started afresh) on the task's market and automatic axes; the program's market, its
// results and `grafik` stay as they were.
void aufgabenbild_zeichnen(Bild& bild, const Aufgabe& aufgabe, Bildinhalt inhalt);

}  // namespace kalvo
