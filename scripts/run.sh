#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it in a window (the phone's screen, scaled to fit).
# Usage: scripts/run.sh [game options...]   (scripts/run.sh --help lists them, e.g. --size 1080x2340)
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWS_BENCH=OFF
cmake --build build -j "$(nproc)"

runner=""
for candidate in build/app/desktop/wordsearch build/desktop/wordsearch; do
  if [ -x "$candidate" ]; then runner="$candidate"; break; fi
done
if [ -z "$runner" ]; then
  echo "The desktop runner is not built yet."
  exit 1
fi

headless=0
for arg in "$@"; do
  case "$arg" in --headless|--help|-h) headless=1 ;; esac
done
if [ "$headless" = 0 ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display here, so no window can open. Either:"
  echo "  xvfb-run -a $runner $*        (a virtual display; add --seconds 5 --screenshot shot.png to see a frame)"
  echo "  $runner --headless $*         (no window at all)"
  exit 1
fi
exec "$runner" "$@"
