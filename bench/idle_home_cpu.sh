#!/usr/bin/env bash
# The CPU the real program takes in a window under Xvfb while the static home shows: it is started, left to settle
# on the home, then its CPU time (all threads) is read over 5 s of wall time (by default). Goal: under 5 % of one core.
# Settling takes 12 s by default: after the home shows, the game preloads its templates in the background, one
# every 0.1 s, for about 7 s; that is not the home standing still.
# Usage: bench/idle_home_cpu.sh [build-dir]     (SETTLE_SEC=N changes the settling time, MEASURE_SEC=N the
# measured one: 5 s reads the CPU in ticks of 10 ms, so a longer window gives a steadier figure)
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR="${1:-build}"
program="$BUILD_DIR/bin/wordsearch"
[ -x "$program" ] || { echo "no program at $program (build it first)"; exit 1; }
settle="${SETTLE_SEC:-12}"
measure="${MEASURE_SEC:-5}"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT

xvfb-run -a -s "-screen 0 1280x1024x24" bash -s "$program" "$data" "$settle" "$measure" <<'INNER'
set -euo pipefail
program="$1" data="$2" settle="$3" measure="$4"
"$program" --no-sound --data-dir "$data" --seconds $((settle + measure + 3)) >"$data/run.log" 2>&1 &
pid=$!
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
xserver=$(pgrep -n Xvfb || true)
sleep "$settle"
start_wall=$(date +%s.%N); start_cpu=$(ticks "$pid"); start_x=$( [ -n "$xserver" ] && ticks "$xserver" || echo 0)
sleep "$measure"
end_wall=$(date +%s.%N); end_cpu=$(ticks "$pid"); end_x=$( [ -n "$xserver" ] && ticks "$xserver" || echo 0)
hz=$(getconf CLK_TCK)
awk -v c0="$start_cpu" -v c1="$end_cpu" -v x0="$start_x" -v x1="$end_x" -v w0="$start_wall" -v w1="$end_wall" -v hz="$hz" 'BEGIN {
  wall = w1 - w0; cpu = (c1 - c0) / hz; x = (x1 - x0) / hz;
  printf "static home, %.2f s of wall time: program %.3f s of CPU = %.1f %% of one core (X server %.1f %%)\n", wall, cpu, 100 * cpu / wall, 100 * x / wall
}'
wait "$pid"
# The frame rate over the whole run (start-up and the preload included, so a little under the settled rate).
frames=$(sed -n 's/.*desktop runner: ran \([0-9]*\) frames.*/\1/p' "$data/run.log" | tail -1)
if [ -n "$frames" ]; then
  awk -v f="$frames" -v s=$((settle + measure + 3)) \
    'BEGIN { printf "frame rate over the run: %d frames in %d s = %.1f a second\n", f, s, f / s }'
fi
INNER
