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

// Field packing of the stored operations; each part of the state is packed and unpacked side by side.
inline Art art_von(const detail::Op& op) { return static_cast<Art>(op.art); }

inline void stift_packen(const Zeichenstand& s, detail::Op& op) {
  op.a = static_cast<std::uint8_t>(static_cast<int>(s.stiftstil) | (static_cast<int>(s.stiftmodus) << 4));
  op.b = static_cast<std::uint16_t>(s.stiftbreite);
  op.x1 = static_cast<std::int32_t>(s.stiftfarbe);
}
inline void stift_auspacken(const detail::Op& op, Zeichenstand& s) {
  s.stiftstil = static_cast<Stiftstil>(op.a & 0x0F);
  s.stiftmodus = static_cast<Stiftmodus>(op.a >> 4);
  s.stiftbreite = op.b;
  s.stiftfarbe = static_cast<Farbe>(op.x1);
}

inline void pinsel_packen(const Zeichenstand& s, detail::Op& op) {
  op.a = static_cast<std::uint8_t>(s.pinselstil);
  op.x1 = static_cast<std::int32_t>(s.pinselfarbe);
}
inline void pinsel_auspacken(const detail::Op& op, Zeichenstand& s) {
  s.pinselstil = static_cast<Pinselstil>(op.a);
  s.pinselfarbe = static_cast<Farbe>(op.x1);
}

inline void schrift_packen(const Zeichenstand& s, detail::Op& op) {
  op.a = s.fett ? 1 : 0;
  op.b = static_cast<std::uint16_t>(s.pixelhoehe);
  op.x1 = static_cast<std::int32_t>(s.schriftfarbe);
}
inline void schrift_auspacken(const detail::Op& op, Zeichenstand& s) {
  s.fett = op.a != 0;
  s.pixelhoehe = op.b;
  s.schriftfarbe = static_cast<Farbe>(op.x1);
}

inline QColor qfarbe(Farbe f) { return QColor(f & 0xFF, (f >> 8) & 0xFF, (f >> 16) & 0xFF); }

}  // namespace kalvo
