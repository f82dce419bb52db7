#pragma once
// Handouts: the task sheet (market, questions, an empty diagram with the market's axes, room to write) and
// on request the solution sheet, on A4 for a printer or as PDF; and the printout of the main diagram with
// the results of the input window's current page. Pictures go to the page as vectors.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include "model/aufgaben.h"

class QPagedPaintDevice;

namespace kalvo {

// The texts the window and the sheets share.
QString aufgabentitel(const Aufgabe& aufgabe);          // "Aufgabe 4711"
QStringList marktzeilen(const Aufgabe& aufgabe);        // both lines, then "a = …   b = …   c = …   d = …"
QString ergebnis_text(const Loesungsschritt& schritt);  // the result by the display rule, with its unit
QString loesungszeile(const Loesungsschritt& schritt);  // "formula = numbers = result"

// Paints the sheets onto a device set up for A4; false when the device cannot be painted on.
bool blaetter_malen(QPagedPaintDevice& geraet, const Aufgabe& aufgabe, bool mit_loesung);
QByteArray aufgabe_pdf(const Aufgabe& aufgabe, bool mit_loesung);

// The commands: the print dialog, or the save dialog and an atomic write; failures in the stop message.
void aufgabe_drucken(const Aufgabe& aufgabe, bool mit_loesung);
void aufgabe_pdf_speichern(const Aufgabe& aufgabe, bool mit_loesung);
void diagramm_drucken();

// What "Diagramm drucken" puts beside the diagram: the market and the results of the current page.
QStringList diagramm_ergebnisse();
bool diagramm_malen(QPagedPaintDevice& geraet);

}  // namespace kalvo
