#!/usr/bin/env bash
# Installs what Kalvo needs (Debian packages), builds it in Release and then
#   run  - starts the program in the folder that holds its help files
#   test - runs every test
set -euo pipefail

modus=${1:-}
case "$modus" in
  run|test) ;;
  *) echo "Aufruf: $0 run|test" >&2; exit 2 ;;
esac

quellen=$(cd "$(dirname "$0")/.." && pwd)
bau=${KALVO_BAU:-$quellen/build}

pakete=(
  cmake g++ make pkg-config
  qt6-base-dev qt6-svg-dev qt6-translations-l10n libgl-dev
  libuemf-dev fonts-liberation2
  libwmf-bin emf2svg imagemagick libmagickcore-6.q16-6-extra fonts-urw-base35 librsvg2-bin
  libbenchmark-dev hyperfine
  xvfb xauth
)

fehlend=()
for p in "${pakete[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    fehlend+=("$p")
  fi
done
if ((${#fehlend[@]})); then
  echo "Installiere: ${fehlend[*]}"
  als_root=()
  if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || { echo "Zum Installieren werden root-Rechte (oder sudo) gebraucht." >&2; exit 1; }
    als_root=(sudo)
  fi
  "${als_root[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${als_root[@]}" apt-get install -y --no-install-recommends "${fehlend[@]}"
fi

kerne=$(nproc 2>/dev/null || echo 2)
cmake -S "$quellen" -B "$bau" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=$([ "$modus" = test ] && echo ON || echo OFF)
cmake --build "$bau" -j "$kerne"

if [ "$modus" = test ]; then
  cd "$bau"
  exec ctest --output-on-failure -j "$kerne"
fi

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "Kein Bildschirm gefunden (weder DISPLAY noch WAYLAND_DISPLAY ist gesetzt)." >&2
  echo "Kalvo ist ein Fensterprogramm. Ohne Bildschirm starten Sie es unter Xvfb:" >&2
  echo "  cd $quellen/share && xvfb-run -a $bau/kalvo" >&2
  exit 1
fi
cd "$quellen/share"
exec "$bau/kalvo"
