#!/usr/bin/env bash
# Start-up time of Kalvo against the floor of a minimal Qt MDI program, both ending after their first
# painted picture. Builds both in a separate build folder and prints hyperfine's table and the ratio of
# the medians. Goal: Kalvo at most 1.2 times the floor.
set -euo pipefail

quellen=$(cd "$(dirname "$0")/../.." && pwd)
bau=${KALVO_BAU_START:-$quellen/build-start}
kerne=$(nproc 2>/dev/null || echo 2)

cmake -S "$quellen" -B "$bau" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
      -DKALVO_ERSTES_BILD_BEENDET=ON >/dev/null
cmake --build "$bau" -j "$kerne" --target kalvo >/dev/null
# The floor on its own, with the same compiler and build type.
cmake -S "$quellen/bench/start" -B "$bau/boden" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$bau/boden" -j "$kerne" >/dev/null

export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
ergebnis=$(mktemp)
trap 'rm -f "$ergebnis"' EXIT

boden=$bau/boden/bench_start_boden
cd "$quellen/share"
hyperfine --warmup 3 -N --runs "${LAEUFE:-30}" --export-json "$ergebnis" \
  -n boden "$boden" -n kalvo "$bau/kalvo"

python3 - "$ergebnis" <<'PY'
import json, sys
r = {e["command"]: e for e in json.load(open(sys.argv[1]))["results"]}
b, k = r["boden"]["median"], r["kalvo"]["median"]
print(f"Median boden {b*1000:.1f} ms, kalvo {k*1000:.1f} ms, Verhältnis kalvo/boden = {k/b:.2f} (Ziel <= 1.20)")
PY
