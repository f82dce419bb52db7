#pragma once
// Where the picture goes: files, written atomically, and the clipboard.
#include <QByteArray>
#include <QString>

#include "platform/bild.h"

namespace kalvo {

// Writes atomically (temp file in the same folder, renamed over the target). false + fehlertext on failure;
// an existing target stays byte-identical on failure.
bool datei_schreiben_atomar(const QString& pfad, const QByteArray& daten, QString& fehlertext);
// Puts EMF ("image/emf", "image/x-emf"), SVG ("image/svg+xml") and PNG (twice the size) on the clipboard.
bool in_zwischenablage(const Bild& bild, QString& fehlertext);
// The presentation rendering at `zoom` for slides: SVG and PNG (twice the size), no metafile.
bool praesentation_in_zwischenablage(const Bild& bild, double zoom, QString& fehlertext);

}  // namespace kalvo
