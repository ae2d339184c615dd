#!/usr/bin/env bash
# Runs every test binary of a build whole, as one process, in a shuffled order: state that outlives its engine or
# its fixture shows here, where ctest's one process per case would hide it. gtest prints the seed of the order.
# Each binary gets a temporary folder of its own, in memory where the machine has one (/dev/shm): the tests' many
# small atomic writes then wait for no disk, however busy it is. A binary that leaves anything in it fails. Each
# binary's time is printed.
# Usage: scripts/test-whole.sh [build-dir] [seed]
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR="${1:-build}"
SEED="${2:-0}"  # 0: a new seed from the clock each run
run=()
if command -v xvfb-run >/dev/null 2>&1; then run=(xvfb-run -a -s "-screen 0 1280x1024x24"); fi
base="${TMPDIR:-/tmp}"
if [ -d /dev/shm ] && [ -w /dev/shm ]; then base=/dev/shm; fi
failed=0
for binary in "$BUILD_DIR"/tests/*/*_tests "$BUILD_DIR"/tests/*/*/*_tests; do
  [ -x "$binary" ] || continue
  echo "-- $binary"
  tmp="$(mktemp -d "$base/ws-test-whole-XXXXXX")"
  start=$(date +%s%N)
  if ! (cd "$(dirname "$binary")" && TMPDIR="$tmp" \
        timeout 900 "${run[@]}" "./$(basename "$binary")" --gtest_shuffle --gtest_random_seed="$SEED" --gtest_brief=1); then
    echo "FAILED whole and shuffled: $binary"
    failed=1
  fi
  echo "-- $binary: $(( ($(date +%s%N) - start) / 1000000 )) ms"
  if [ -n "$(ls -A "$tmp")" ]; then
    echo "FAILED: $binary left in its temporary folder: $(ls -A "$tmp" | head -5 | tr '\n' ' ')"
    failed=1
  fi
  rm -rf "$tmp"
done
exit "$failed"
