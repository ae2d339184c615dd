#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it in a window (the phone's screen, scaled to fit).
# Usage: scripts/run.sh [game options...]   (scripts/run.sh --help lists them, e.g. --size 1080x2340)
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWS_BENCH=OFF
cmake --build build -j "$(nproc)"

runner=""
for candidate in build/bin/wordsearch; do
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
# The online service of this machine: the local service on loopback, and the game pointed at it. A second
# window (another scripts/run.sh, with its own --data-dir) finds the service the first one started and plays
# through it, so the two players can be matched. Only a service this user started is used: its ports file and
# process id live in this user's own data folder (0700), never whatever answers on a port.
# WS_SDK_APP_KEY / WS_SDK_AWS_HTTP_URI already set in the environment point the game elsewhere instead.
game_data_dir=""
previous=""
for arg in "$@"; do
  if [ "$previous" = "--data-dir" ]; then game_data_dir="$arg"; fi
  previous="$arg"
done
# Each player's own login record lives with that player's saved game.
if [ -n "$game_data_dir" ] && [ -z "${WS_SDK_DATA_DIR:-}" ]; then
  mkdir -p "$game_data_dir/sdk"
  chmod 0700 "$game_data_dir/sdk"
  export WS_SDK_DATA_DIR="$game_data_dir/sdk"
fi
service_pid=""
if [ -z "${WS_SDK_AWS_HTTP_URI:-}" ] && [ -x build/local_service/local_service ]; then
  app_key="${WS_SDK_APP_KEY:-0123456789localservicekey0000000}"
  data_dir="${XDG_DATA_HOME:-$HOME/.local/share}/WordSearch"
  service_dir="$data_dir/local_service"
  ports_file="$service_dir/ports.json"
  pid_file="$service_dir/service.pid"
  mkdir -p "$data_dir"
  mkdir -p -m 0700 "$service_dir"
  chmod 0700 "$service_dir"
  # Ours and running: the process of that id is this user's local service.
  ours_running() {
    local pid
    [ -O "$pid_file" ] && [ -O "$ports_file" ] || return 1
    pid="$(cat "$pid_file" 2>/dev/null)"
    case "$pid" in ''|*[!0-9]*) return 1 ;; esac
    [ -O "/proc/$pid" ] || return 1
    case "$(readlink "/proc/$pid/exe" 2>/dev/null)" in */local_service|*/local_service' (deleted)') return 0 ;; esac
    return 1
  }
  if ours_running; then
    echo "Using the local online service this user started (process $(cat "$pid_file"))."
  else
    rm -f "$ports_file" "$pid_file"
    # Port 0 lets the system pick free ports: nobody else's service is ever taken for ours.
    build/local_service/local_service --http-port "${WS_LOCAL_HTTP_PORT:-0}" --tcp-port "${WS_LOCAL_TCP_PORT:-0}" \
      --app-key "$app_key" --save "$service_dir/state.db" --ports-file "$ports_file" &
    service_pid=$!
    echo "$service_pid" > "$pid_file"
    trap 'kill "$service_pid" 2>/dev/null || true; rm -f "$ports_file" "$pid_file"' EXIT
    for _ in $(seq 100); do
      [ -s "$ports_file" ] && break
      kill -0 "$service_pid" 2>/dev/null || break
      sleep 0.05
    done
  fi
  if [ -s "$ports_file" ]; then
    http_port="$(sed -n 's/.*"http": *\([0-9]*\).*/\1/p' "$ports_file")"
    export WS_SDK_APP_KEY="$app_key"
    export WS_SDK_AWS_HTTP_URI="http://127.0.0.1:$http_port/"
  else
    echo "The local online service did not start; the game runs offline."
  fi
fi
"$runner" "$@"
