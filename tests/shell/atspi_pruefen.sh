#!/bin/bash
# Manual accessibility check (not part of ctest): starts Kalvo with the accessibility bridge on, under its
# own session bus, AT-SPI bus and virtual display, and lets atspi_pruefen.py look at it as a screen
# reader would.
# Needs: at-spi2-core dbus xvfb python3-gi gir1.2-atspi-2.0 (Debian names).
# Usage: tests/shell/atspi_pruefen.sh [path/to/kalvo]   (default: build/kalvo)
set -euo pipefail
quelle=$(cd "$(dirname "$0")/../.." && pwd)
programm=$(realpath "${1:-$quelle/build/kalvo}")
[ -x "$programm" ] || { echo "no program at $programm" >&2; exit 2; }

if [ -z "${KALVO_ATSPI_SITZUNG:-}" ]; then
  export KALVO_ATSPI_SITZUNG=1
  exec dbus-run-session -- "$0" "$programm"
fi

laufend=()
aufraeumen() { for p in "${laufend[@]}"; do kill "$p" 2>/dev/null || true; done; }
trap aufraeumen EXIT

# Xvfb picks a free display and writes its number to fd 3.
anzeige=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$anzeige" >/dev/null 2>&1 &
laufend+=($!)
for _ in $(seq 50); do [ -s "$anzeige" ] && break; sleep 0.2; done
nummer=$(head -n1 "$anzeige"); rm -f "$anzeige"
[ -n "$nummer" ] || { echo "Xvfb did not start" >&2; exit 2; }
export DISPLAY=":$nummer"

starter=""
for s in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher; do
  [ -x "$s" ] && starter=$s && break
done
[ -n "$starter" ] || { echo "at-spi-bus-launcher not found (package at-spi2-core)" >&2; exit 2; }
"$starter" --launch-immediately >/dev/null 2>&1 &
laufend+=($!)
sleep 1

export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 QT_QPA_PLATFORM=xcb
(cd "$quelle/share" && exec "$programm") >/dev/null 2>&1 &
laufend+=($!)

/usr/bin/python3 "$quelle/tests/shell/atspi_pruefen.py"
