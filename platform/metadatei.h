#pragma once
// The picture as Windows metafiles (WMF, EMF) and SVG.
#include <QByteArray>

#include "platform/bild.h"

namespace kalvo {

// picture pixels per inch in every exported format, so that all of them have one physical size
inline constexpr int metadatei_ppi = 96;

QByteArray wmf_daten(const Bild& bild);  // Windows Metafile with placeable header (key 0x9AC6CDD7, inch 96, checksum)
QByteArray emf_daten(const Bild& bild);  // Enhanced Metafile; header bounds/frame = the whole picture frame
QByteArray svg_daten(const Bild& bild, const Darstellung& darstellung = {});

}  // namespace kalvo
