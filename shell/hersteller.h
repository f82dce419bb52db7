#pragma once
// Who makes Kalvo and where its updates are announced: the one place for these texts, shown in the
// about box and used by the closing prompt.
#include <QString>

namespace kalvo::hersteller {

inline const QString name_und_jahr = QStringLiteral("Kalvo-Projekt, 2026");
inline const QString webadresse = QStringLiteral("https://kalvo.example.org/");
// The page about new versions that the closing prompt offers (at most 79 characters).
inline const QString update_adresse = QStringLiteral("https://kalvo.example.org/update.html");

}  // namespace kalvo::hersteller
