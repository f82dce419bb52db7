#pragma once
// Opens a file or a web address with the desktop's default action and answers with a result code in
// the manner of a shell call: above 32 means started, 32 and below name the failure.
#include <QString>

#include "platform/dialoge.h"  // ist_adresse

namespace kalvo {

inline constexpr int sw_show = 5;                      // show command of both callers
inline constexpr int ausfuehren_erfolg = 42;           // started
inline constexpr int ausfuehren_nicht_gefunden = 2;    // the file does not exist
inline constexpr int ausfuehren_keine_zuordnung = 31;  // no program for it, or it could not be started

// `datei` is a file name (relative names count from `verzeichnis`, or from the current directory when
// that is empty) or a web address. The desktop's default action takes no parameters and has no show
// command of its own, so `parameter` and `anzeigen` have no effect here.
int datei_ausfuehren(const QString& datei, const QString& parameter, const QString& verzeichnis, int anzeigen);

}  // namespace kalvo
