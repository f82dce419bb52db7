#pragma once
// Lesson files: a small UTF-8 JSON object whose values are all texts (numbers in their exact form), read
// whole and checked entry by entry before anything of the program changes.
#include <QByteArray>
#include <QString>
#include <optional>

#include "model/lektion.h"

namespace kalvo {

// More than any lesson needs; a bigger file is not one.
inline constexpr qint64 lektion_hoechstgroesse = 64 * 1024;

// The lesson in the file, or none with `meldung` naming the file, the key (where one is at fault) and
// the reason.
std::optional<Lektion> lektion_lesen(const QString& pfad, QString& meldung);
// The same for the bytes of a file called `name`.
std::optional<Lektion> lektion_aus_daten(const QByteArray& daten, const QString& name, QString& meldung);

QByteArray lektion_daten(const Lektion& l);
// Atomically, as the pictures are written; false with the reason in `fehlertext`.
bool lektion_schreiben(const QString& pfad, const Lektion& l, QString& fehlertext);

}  // namespace kalvo
