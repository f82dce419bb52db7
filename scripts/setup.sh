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

# One entry per package; "a | b" takes the first of the choices that the release has (Debian 12 and 13
# name some packages differently).
# Building and running.
pakete_lauf=(
  cmake g++ make pkg-config
  qt6-base-dev qt6-svg-dev qt6-translations-l10n libgl-dev
  libuemf-dev fonts-liberation2
)
# The tests add the independent readers of the written pictures, the validators of the desktop files
# and the lesson file type, and clang with the runtimes of its sanitizers and of libFuzzer.
pakete_test=(
  libwmf-bin emf2svg librsvg2-bin fonts-urw-base35 poppler-utils
  imagemagick 'libmagickcore-7.q16-10-extra | libmagickcore-6.q16-6-extra'
  appstream desktop-file-utils shared-mime-info
  libxcb1-dev
  xvfb xauth
  clang libclang-rt-dev
)
# The benchmarks (not part of the test run) come with the test tools.
pakete_messen=(
  libbenchmark-dev hyperfine python3
)

pakete=("${pakete_lauf[@]}")
[ "$modus" = test ] && pakete+=("${pakete_test[@]}" "${pakete_messen[@]}")

installiert() {
  dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'
}
# true when one of the choices of an entry is installed
erfuellt() {
  local wahl p
  IFS='|' read -ra wahl <<<"$1"
  for p in "${wahl[@]}"; do
    p=${p// /}
    installiert "$p" && return 0
  done
  return 1
}

fehlend=()
for p in "${pakete[@]}"; do
  erfuellt "$p" || fehlend+=("$p")
done

# The first choice of an entry that apt knows, from the package lists as they are. Each package is
# installed by its name (apt-get satisfy would mark them all as automatically installed).
waehlen() {
  local wahl p
  IFS='|' read -ra wahl <<<"$1"
  for p in "${wahl[@]}"; do
    p=${p// /}
    if apt-cache show --no-all-versions "$p" >/dev/null 2>&1; then
      echo "$p"
      return
    fi
  done
  p=${wahl[0]}
  echo "${p// /}"
}
gewaehlt() {
  local p
  for p in "${fehlend[@]}"; do waehlen "$p"; done
}

als_root_zeigen() {
  echo "Installieren Sie die Pakete als root und rufen Sie danach \"$0 $modus\" wieder auf:" >&2
  echo "  su -c 'apt-get update && apt-get install -y --no-install-recommends $(gewaehlt | paste -sd ' ')'" >&2
}

ich=$(id -u)
if ((${#fehlend[@]})); then
  echo "Es fehlen Debian-Pakete: ${fehlend[*]}"
  als_root=()
  if [ "$ich" -ne 0 ]; then
    if ! command -v sudo >/dev/null; then
      echo "Zum Installieren werden root-Rechte gebraucht, und sudo gibt es hier nicht." >&2
      als_root_zeigen
      exit 1
    fi
    als_root=(sudo)
  fi
  echo "Installiere sie mit ${als_root[*]:-apt-get}."
  if ! "${als_root[@]}" apt-get update; then
    echo "apt-get update ist fehlgeschlagen." >&2
    als_root_zeigen
    exit 1
  fi
  mapfile -t namen < <(gewaehlt)
  if ! "${als_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${namen[@]}"; then
    echo "Das Installieren ist fehlgeschlagen." >&2
    als_root_zeigen
    exit 1
  fi
fi

# Building as root in someone else's clone would leave a build folder that its owner can no longer
# write to, so root builds as the owner of the sources.
besitzer=$(stat -c %u "$quellen")
if [ "$ich" -eq 0 ] && [ "$besitzer" -ne 0 ]; then
  name=$(stat -c %U "$quellen")
  # an owner without an account here (a checkout made for a container) leaves root as the builder
  if [ "$name" != UNKNOWN ]; then
    echo "Gebaut wird als $name, dem die Quellen gehören."
    exec runuser -u "$name" -- "$quellen/scripts/setup.sh" "$modus"
  fi
fi
if [ -e "$bau" ] && [ "$(stat -c %u "$bau")" -ne "$ich" ] && [ "$ich" -ne 0 ]; then
  echo "Der Bauordner $bau gehört einem anderen Benutzer (wohl von einem Aufruf als root)." >&2
  echo "Entfernen Sie ihn und rufen Sie \"$0 $modus\" wieder auf:" >&2
  echo "  su -c 'rm -rf \"$bau\"'" >&2
  exit 1
fi

kerne=$(nproc 2>/dev/null || echo 2)
cmake -S "$quellen" -B "$bau" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=$([ "$modus" = test ] && echo ON || echo OFF)
cmake --build "$bau" -j "$kerne"

if [ "$modus" = test ]; then
  (cd "$bau" && ctest --output-on-failure -j "$kerne")
  # Every test once more, built with the address and undefined-behaviour sanitizers in a folder of its own;
  # any finding fails the test. With clang (installed above) the build also has the libFuzzer targets.
  pruefbau=${KALVO_PRUEFBAU_ORDNER:-$quellen/build-asan}
  mit_clang=()
  command -v clang++ >/dev/null && mit_clang=(-DCMAKE_CXX_COMPILER=clang++ -DKALVO_FUZZ=ON)
  cmake -S "$quellen" -B "$pruefbau" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON -DKALVO_PRUEFBAU=ON \
    "${mit_clang[@]}"
  cmake --build "$pruefbau" -j "$kerne"
  cd "$pruefbau"
  exec ctest --output-on-failure -j "$kerne"
fi

# A platform named in QT_QPA_PLATFORM (offscreen, vnc, ...) needs no display.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "Kein Bildschirm gefunden (weder DISPLAY noch WAYLAND_DISPLAY ist gesetzt)." >&2
  echo "Kalvo ist ein Fensterprogramm. Ohne Bildschirm starten Sie es unter Xvfb (Paket xvfb):" >&2
  echo "  cd $quellen/share && xvfb-run -a $bau/kalvo" >&2
  exit 1
fi
cd "$quellen/share"
exec "$bau/kalvo"
