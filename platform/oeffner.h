#pragma once
// Opening a file or an address with the desktop's default program, with its outcome. Qt's desktop call
// reports success as soon as the opener has started, also when the opener then finds no program for the
// file type and gives up; here the opener's exit status decides.
#include <QUrl>

namespace kalvo {

// The opener's bounded wait: an opener still running after it counts as started, as one that waits for
// the program it started does.
inline constexpr int oeffner_wartezeit_ms = 2000;

// True when the file or address was handed to a program: the opener ended with status 0 or still runs
// after `wartezeit_ms`. Without xdg-open on PATH, Qt's desktop call decides.
bool desktop_oeffnen(const QUrl& ziel, int wartezeit_ms = oeffner_wartezeit_ms);

}  // namespace kalvo
