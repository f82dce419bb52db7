#pragma once
// Writing the picture out: Windows metafiles (WMF, EMF), SVG, files, clipboard.
#include <QByteArray>
#include <QString>

#include "platform/bild.h"

namespace kalvo {

QByteArray wmf_daten(const Bild& bild);  // Windows Metafile with placeable header (key 0x9AC6CDD7, inch 96, checksum)
QByteArray emf_daten(const Bild& bild);  // Enhanced Metafile; header bounds/frame = the whole picture frame
QByteArray svg_daten(const Bild& bild);
// Writes atomically (temp file in the same folder, renamed over the target). false + fehlertext on failure;
// an existing target stays byte-identical on failure.
bool datei_schreiben_atomar(const QString& pfad, const QByteArray& daten, QString& fehlertext);
// Puts EMF ("image/emf", "image/x-emf"), SVG ("image/svg+xml") and PNG (twice the size) on the clipboard.
bool in_zwischenablage(const Bild& bild, QString& fehlertext);

}  // namespace kalvo
