#pragma once
// Inside view of the picture for its replay and its writers (not for the rest of the program).
#include <QFont>
#include <QStringView>

#include "platform/bild.h"

namespace kalvo {

using Art = Bild::Operation::Art;

// Liang-Barsky: cuts the segment to the square [unten, oben] x [unten, oben]; false when nothing of it
// lies inside. Cutting, not clamping, keeps the direction of a segment with a far end.
bool strecke_kappen(double& x0, double& y0, double& x1, double& y1, double unten, double oben);

// The one construction of a picture font: text_breite measures exactly what replay draws.
QFont schrift_fuer(const QString& name, int pixelhoehe, bool fett);

struct BildLeser {
  const Bild& bild;
  const std::vector<detail::Op>& ops() const { return bild.ops_; }
  const QPoint* punkte(const detail::Op& op, std::size_t& anzahl) const {
    const detail::Folge& f = bild.polygone_[static_cast<std::size_t>(op.x1)];
    anzahl = f.laenge;
    return bild.punkte_.data() + f.anfang;
  }
  QStringView text(const detail::Op& op) const {
    const detail::Folge& f = bild.texte_[static_cast<std::size_t>(op.x2)];
    return QStringView(bild.textzeichen_).mid(f.anfang, f.laenge);
  }
};

// Field packing of the stored operations.
inline Art art_von(const detail::Op& op) { return static_cast<Art>(op.art); }
inline Farbe farbe_von(const detail::Op& op) { return static_cast<Farbe>(op.x1); }
inline Stiftstil stiftstil_von(const detail::Op& op) { return static_cast<Stiftstil>(op.a & 0x0F); }
inline Stiftmodus stiftmodus_von(const detail::Op& op) { return static_cast<Stiftmodus>(op.a >> 4); }
inline Pinselstil pinselstil_von(const detail::Op& op) { return static_cast<Pinselstil>(op.a); }

inline QColor qfarbe(Farbe f) { return QColor(f & 0xFF, (f >> 8) & 0xFF, (f >> 16) & 0xFF); }

}  // namespace kalvo
