#!/usr/bin/env bash
# Every test: the native core lane, then the Windows lane under Wine on a private X display.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/wine-env.sh

pids=()
cleanup() {
  wineserver -k 2>/dev/null || true
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
}
trap cleanup EXIT

echo "== native lane"
cmake --preset linux >/dev/null
cmake --build --preset linux
ctest --preset linux

echo "== fuzz replay"
tools/fuzz_replay.sh

echo "== windows lane"
wine_prefix_ready
cmake --preset mingw >/dev/null
cmake --build --preset mingw

display=$(free_display)
Xvfb ":$display" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
export DISPLAY=":$display"
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.1; done

# ctest crawls unless the Wine server is already up with its output sent away.
wineserver -p60 </dev/null >/dev/null 2>&1
wine cmd /c exit </dev/null >/dev/null 2>&1
ctest --preset mingw
