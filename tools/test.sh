#!/usr/bin/env bash
# Every test: the native core lane, then the Windows lane under Wine on a private X display.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/wine-env.sh

trap xvfb_stop EXIT

echo "== native lane"
cmake --preset linux >/dev/null
cmake --build --preset linux
ctest --preset linux

echo "== fuzz replay"
tools/fuzz-replay.sh

echo "== windows lane"
wine_prefix_ready
cmake --preset mingw >/dev/null
cmake --build --preset mingw

xvfb_start
ctest --preset mingw
