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
# window (another scripts/run.sh, with its own --data-dir) finds the service of the first one answering on the
# same ports and plays through it, so the two players can be matched.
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
  export WS_SDK_DATA_DIR="$game_data_dir/sdk"
fi
service_pid=""
if [ -z "${WS_SDK_AWS_HTTP_URI:-}" ] && [ -x build/local_service/local_service ]; then
  http_port="${WS_LOCAL_HTTP_PORT:-18080}"
  tcp_port="${WS_LOCAL_TCP_PORT:-18081}"
  app_key="${WS_SDK_APP_KEY:-0123456789localservicekey0000000}"
  if (exec 3<>"/dev/tcp/127.0.0.1/$http_port") 2>/dev/null; then
    echo "Using the local online service already answering on port $http_port."
    export WS_SDK_APP_KEY="$app_key"
    export WS_SDK_AWS_HTTP_URI="http://127.0.0.1:$http_port/"
  else
    data_dir="${XDG_DATA_HOME:-$HOME/.local/share}/WordSearch"
    mkdir -p "$data_dir"
    ports_file="$(mktemp -u "${TMPDIR:-/tmp}/ws-local-ports.XXXXXX")"
    build/local_service/local_service --http-port "$http_port" --tcp-port "$tcp_port" --app-key "$app_key" \
      --save "$data_dir/local_service/state.db" --ports-file "$ports_file" &
    service_pid=$!
    trap 'kill "$service_pid" 2>/dev/null || true; rm -f "$ports_file"' EXIT
    for _ in $(seq 100); do
      [ -s "$ports_file" ] && break
      kill -0 "$service_pid" 2>/dev/null || break
      sleep 0.05
    done
    if [ -s "$ports_file" ]; then
      http_port="$(sed -n 's/.*"http": *\([0-9]*\).*/\1/p' "$ports_file")"
      export WS_SDK_APP_KEY="$app_key"
      export WS_SDK_AWS_HTTP_URI="http://127.0.0.1:$http_port/"
    else
      echo "The local online service did not start (ports $http_port and $tcp_port taken?); the game runs offline."
    fi
  fi
fi
"$runner" "$@"
