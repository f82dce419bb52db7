#!/usr/bin/env bash
# Start-up of Kalvo against two floors, each program ending after its first painted picture:
#   boden        a QMainWindow with a QMdiArea and one child that paints a line
#   boden_titel  the same frame with two titled children side by side, as Kalvo's frame has them
# Wall and CPU time come from interleaved rounds (bench_start_takt: medians, IQR, per-round ratios);
# instruction counts from callgrind are the second, noise-free figure. Goal: Kalvo at most 1.2 times the
# titled floor. LAEUFE sets the number of rounds (default 30); the set-up (scripts/setup.sh) must have
# installed the build tools first; valgrind is optional.
set -euo pipefail

quellen=$(cd "$(dirname "$0")/../.." && pwd)
bau=${KALVO_BAU_START:-$quellen/build-start}
kerne=$(nproc 2>/dev/null || echo 2)

cmake -S "$quellen" -B "$bau" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
      -DKALVO_ERSTES_BILD_BEENDET=ON >/dev/null
cmake --build "$bau" -j "$kerne" --target kalvo >/dev/null
# The floors and the timer on their own, with the same compiler and build type.
cmake -S "$quellen/bench/start" -B "$bau/boden" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$bau/boden" -j "$kerne" >/dev/null

export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
cd "$quellen/share"

programme=(boden="$bau/boden/bench_start_boden" boden_titel="$bau/boden/bench_start_boden_titel"
           kalvo="$bau/kalvo")
"$bau/boden/bench_start_takt" "${LAEUFE:-30}" "${programme[@]}"

if ! command -v valgrind >/dev/null; then
  echo "valgrind fehlt: keine Befehlszählung."
  exit 0
fi
declare -A befehle
# Under X11 libdbus forks to look for dbus-launch and valgrind counts the child too; the parent's count
# is the last one printed.
for eintrag in "${programme[@]}"; do
  name=${eintrag%%=*}
  befehle[$name]=$(valgrind --tool=callgrind --callgrind-out-file=/dev/null "${eintrag#*=}" 2>&1 >/dev/null |
                   sed -n 's/.*Collected : \([0-9]*\).*/\1/p' | tail -1)
  printf 'Befehle %-12s %12d\n' "$name" "${befehle[$name]}"
done
awk -v k="${befehle[kalvo]}" -v b="${befehle[boden]}" -v t="${befehle[boden_titel]}" 'BEGIN {
  printf "Befehle kalvo/boden = %.2f, kalvo/boden_titel = %.2f (Ziel <= 1.20)\n", k / b, k / t }'

# The same first diagram drawn by matplotlib, in one hyperfine run: as a window of its own that ends
# after its first paint like Kalvo (matplotlib_fenster.py, Qt through PyQt6) and, without a screen, as
# a PNG file (matplotlib_markt.py). Goal: Kalvo at least 20 times faster than the window.
python=$(command -v /usr/bin/python3 || command -v python3 || true)
if [ -z "$python" ] || ! "$python" -c 'import matplotlib' 2>/dev/null; then
  echo "matplotlib fehlt (Debian: python3-matplotlib, für das Fenster python3-pyqt6): kein Vergleich mit matplotlib."
  exit 0
fi
vergleiche=(-n matplotlib_png "$python $quellen/bench/start/matplotlib_markt.py")
if "$python" -c 'import PyQt6.QtWidgets' 2>/dev/null; then
  vergleiche=(-n matplotlib_fenster "$python $quellen/bench/start/matplotlib_fenster.py" "${vergleiche[@]}")
else
  echo "PyQt6 fehlt (Debian: python3-pyqt6): matplotlib nur als PNG, ohne Fenster."
fi
ergebnis=$(mktemp)
trap 'rm -f "$ergebnis"' EXIT
# The titled floor runs beside them: what no Qt program with Kalvo's frame can undercut.
hyperfine --warmup 3 -N --runs "${LAEUFE:-30}" --export-json "$ergebnis" -n kalvo "$bau/kalvo" \
  -n boden_titel "$bau/boden/bench_start_boden_titel" "${vergleiche[@]}"
"$python" - "$ergebnis" <<'PY'
import json, sys
r = {e["command"]: e for e in json.load(open(sys.argv[1]))["results"]}
for name in ("matplotlib_fenster", "matplotlib_png"):
    if name not in r:
        continue
    m = r[name]["median"]
    for programm in ("kalvo", "boden_titel"):
        p = r[programm]["median"]
        ziel = " (Ziel >= 20)" if (programm, name) == ("kalvo", "matplotlib_fenster") else ""
        print(f"Median {programm} {p*1000:.1f} ms, {name} {m*1000:.1f} ms: {name}/{programm} = {m/p:.1f}{ziel}")
PY
