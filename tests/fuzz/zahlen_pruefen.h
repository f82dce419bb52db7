#pragma once
// What must hold for any text the user types and any value the program shows, checked on one input:
// the parser takes exactly the texts of the grammar that denote a finite extended value, agrees with
// strtold on them, and every display of a finite value reads back to a value within its rounding that
// shows the same again. Empty text when all holds, else what failed.
#include "platform/kern/zahlen.h"

#include <QRegularExpression>
#include <QString>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <cstdlib>
#include <locale.h>
#include <string>
#include <string_view>

namespace fuzz {

// Ten bytes as an extended value in one of the encodings the hardware produces: zero, denormal, normal,
// infinite or NaN of either sign (the integer bit as the exponent wants it, so no unnormal encodings).
inline kalvo::extended als_extended(const std::uint8_t* b) {
  std::uint64_t mantisse = 0;
  std::uint16_t exponent = 0;
  std::memcpy(&mantisse, b, 8);
  std::memcpy(&exponent, b + 8, 2);
  if ((exponent & 0x7FFF) == 0)
    mantisse &= ~(std::uint64_t(1) << 63);
  else
    mantisse |= std::uint64_t(1) << 63;
  kalvo::extended v = 0;
  std::memcpy(&v, &mantisse, 8);
  std::memcpy(reinterpret_cast<char*>(&v) + 8, &exponent, 2);
  return v;
}

inline QString zeigen(kalvo::extended v) { return QString::number(double(v), 'g', 21); }

// A display of `wert` with `stellen` decimals, read back.
inline QString anzeige_pruefen(kalvo::extended wert, int stellen) {
  using kalvo::extended;
  const std::string t = kalvo::zahl_text(wert, stellen);
  if (!std::isfinite(wert)) return {};
  extended w = 0;
  if (!kalvo::zahl_lesen(t, w))
    return QStringLiteral("Anzeige \"%1\" von %2 ist nicht lesbar").arg(QString::fromStdString(t), zeigen(wert));
  // Rounded once at the coarser of the last decimal and the tenth significant digit (10^e <= |wert|).
  const extended schranke = std::max(0.5L * std::pow(10.0L, -extended(std::max(stellen, 0))),
                                     0.5E-9L * std::fabs(wert)) *
                                (1 + 1E-15L) +
                            std::fabs(w) * 1E-19L;
  if (!(std::fabs(w - wert) <= schranke))
    return QStringLiteral("\"%1\" liegt zu weit von %2").arg(QString::fromStdString(t), zeigen(wert));
  const std::string wieder = kalvo::zahl_text(w, stellen);
  if (wieder != t)
    return QStringLiteral("\"%1\" wird wieder gelesen als \"%2\"")
        .arg(QString::fromStdString(t), QString::fromStdString(wieder));
  return {};
}

inline QString anzeigen_pruefen(kalvo::extended wert) {
  for (int stellen : {0, 2, 6, 10}) {
    const QString f = anzeige_pruefen(wert, stellen);
    if (!f.isEmpty()) return f;
  }
  return {};
}

inline QString text_pruefen(std::string_view text) {
  using kalvo::extended;
  extended wert = 1;
  const bool gelesen = kalvo::zahl_lesen(text, wert);
  if (!gelesen && wert != 0) return QStringLiteral("ein abgelehnter Text hinterlässt %1").arg(zeigen(wert));

  // The grammar, written down once more independently of the parser.
  static const QRegularExpression grammatik(
      QStringLiteral("\\A *[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)([eE][+-]?[0-9]+)?\\z"));
  const QString als_text = QString::fromLatin1(text.data(), qsizetype(text.size()));
  const bool passt = grammatik.match(als_text).hasMatch();
  if (!passt) return gelesen ? QStringLiteral("außerhalb der Grammatik gelesen: %1").arg(zeigen(wert)) : QString();

  static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  const std::string zahl(text.substr(text.find_first_not_of(' ')));
  const extended soll = strtold_l(zahl.c_str(), nullptr, c);
  if (!std::isfinite(soll)) return gelesen ? QStringLiteral("jenseits des Bereichs gelesen") : QString();
  if (!gelesen) return QStringLiteral("gültiger Text abgelehnt (strtold: %1)").arg(zeigen(soll));
  if (wert != soll || std::signbit(wert) != std::signbit(soll))
    return QStringLiteral("gelesen %1, strtold %2").arg(zeigen(wert), zeigen(soll));
  return anzeigen_pruefen(wert);
}

}  // namespace fuzz
