#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it.
# Usage: scripts/run.sh [game options...]   (scripts/run.sh --help lists them)
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWS_BENCH=OFF
cmake --build build -j "$(nproc)"
if [ -x build/desktop/wordsearch ]; then
  exec build/desktop/wordsearch "$@"
fi
echo "The desktop runner is not built yet."
