#!/usr/bin/env bash
# The real program in a window under Xvfb, played to a classic board by the pointer as a player would (the
# sign-in gifts' claim, the home's Classic, the list's Extreme tab, the first category: the Extreme board over
# the list): the CPU (all threads) while the board stands
# untouched, then while a finger drags back and forth along its top row (a press at one end, a move every 10 ms
# cell by cell, a release at the other end), and the program's peak resident memory over the whole run.
# Goals: untouched under 2 % of one core, the drag under 5 %, peak memory under 80 MB.
# Needs, and installs none of them: xvfb-run and Xvfb (Debian: xvfb), xdotool (Debian: xdotool), and a build with
# bin/wordsearch and bench/window_targets (-DWS_BENCH=ON), which prints where to point, worked out headless.
# Usage: bench/window_board_cpu.sh [build-dir]     (MEASURE_SEC=N: each measured stretch, 5 s by default)
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR="${1:-build}"
program="$BUILD_DIR/bin/wordsearch"
targets_tool="$BUILD_DIR/bench/window_targets"
missing=""
for tool in xvfb-run xdotool; do command -v "$tool" >/dev/null || missing="$missing $tool"; done
[ -z "$missing" ] || { echo "needs:$missing (Debian packages: xvfb, xdotool)"; exit 1; }
[ -x "$program" ] || { echo "no program at $program (build it first)"; exit 1; }
[ -x "$targets_tool" ] || { echo "no $targets_tool (configure with -DWS_BENCH=ON and build it)"; exit 1; }
measure="${MEASURE_SEC:-5}"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
"$targets_tool" >"$data/targets" 2>"$data/targets.log" || { cat "$data/targets.log"; exit 1; }

xvfb-run -a -s "-screen 0 1280x1024x24" bash -s "$program" "$data" "$measure" <<'INNER'
set -euo pipefail
program="$1" data="$2" measure="$3"
total=$((40 + 2 * measure))
"$program" --no-sound --data-dir "$data/save" --seconds "$total" >"$data/run.log" 2>&1 &
pid=$!
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
wid=$(xdotool search --sync --onlyvisible --pid "$pid" | head -1)
eval "$(xdotool getwindowgeometry --shell "$wid")"  # X, Y, WIDTH, HEIGHT
# A target's place on the X screen: the phone's pixels scaled to the window.
at() {
  awk -v name="$1" -v n="${2:-1}" -v X="$X" -v Y="$Y" -v W="$WIDTH" -v H="$HEIGHT" \
    '$1 == name && ++k == n { printf "%d %d\n", X + $2 * W / 1080, Y + $3 * H / 1920 }' "$data/targets"
}
# The pointer there, then a press and a release, each a few frames apart, as a finger does.
tap() { xdotool mousemove $(at "$@") sleep 0.1 mousedown 1 sleep 0.1 mouseup 1; }
cells=$(grep -c '^cell ' "$data/targets")
# Waits up to 10 s for a line of the program's log.
wait_log() { for _ in $(seq "${2:-100}"); do grep -qF "$1" "$data/run.log" && return 0; sleep 0.1; done; return 1; }
wait_log "scene Main started"
sleep 4  # the home, and the sign-in gifts 1.5 s after it on a first visit of the day
xdotool windowfocus --sync "$wid" || true
tap claim
sleep 2
# The home's Classic, tapped again while the list has not opened (a tap can miss while a screen slides in).
for _ in 1 2 3; do
  tap classic
  wait_log 'UmenStatistics("PlaySigleGame")' 30 && break
done
grep -qF 'UmenStatistics("PlaySigleGame")' "$data/run.log" || { echo "the home's Classic did not open the list"; exit 1; }
sleep 5  # the list makes its tiles
tap extreme
sleep 2
tap category
sleep 10  # the board's entrance, and the templates the game preloads meanwhile

# CPU of the program over `measure` seconds while "$@" runs (or nothing, with no command).
cpu_over() {
  local what="$1"
  shift
  local w0 c0 w1 c1 bg=""
  if [ $# -gt 0 ]; then
    "$@" &
    bg=$!
  fi
  w0=$(date +%s.%N); c0=$(ticks "$pid")
  sleep "$measure"
  w1=$(date +%s.%N); c1=$(ticks "$pid")
  [ -z "$bg" ] || { kill "$bg" 2>/dev/null || true; wait "$bg" 2>/dev/null || true; xdotool mouseup 1 || true; }
  awk -v what="$what" -v c0="$c0" -v c1="$c1" -v w0="$w0" -v w1="$w1" -v hz="$(getconf CLK_TCK)" 'BEGIN {
    wall = w1 - w0; cpu = (c1 - c0) / hz
    printf "%s, %.2f s of wall time: %.3f s of CPU = %.1f %% of one core\n", what, wall, cpu, 100 * cpu / wall }'
}
# Back and forth along the top row until killed: each sweep is one xdotool run.
drag_loop() {
  while true; do
    for order in up down; do
      args=()
      for i in $(seq 1 "$cells"); do
        n=$i
        [ "$order" = up ] || n=$((cells + 1 - i))
        args+=(mousemove $(at cell "$n"))
        if [ "$i" -eq 1 ]; then args+=(mousedown 1); else args+=(sleep 0.01); fi
      done
      xdotool "${args[@]}" mouseup 1
    done
  done
}
cpu_over "untouched board"
cpu_over "drag along the top row" drag_loop
peak=$(awk '/^VmHWM/ {print $2}' "/proc/$pid/status")
echo "peak resident memory of the run: $((peak / 1024)) MB"
wait "$pid" || true
frames=$(sed -n 's/.*desktop runner: ran \([0-9]*\) frames.*/\1/p' "$data/run.log" | tail -1)
[ -z "$frames" ] || awk -v f="$frames" -v s="$total" \
  'BEGIN { printf "frame rate over the run: %d frames in %d s = %.1f a second\n", f, s, f / s }'
INNER
