#!/usr/bin/env bash
# Runs a measuring script of tools/ against the Windows program under Wine (default, built first
# unless --exe names one) or a native Linux program (--native PATH), on a private virtual display
# with a notification-area host and a private runtime folder. The script (tools/latency.py,
# tools/clipboard-flood.py) gets the rest of the arguments and a folder of the run's own in
# $POMVANE_RUN_TMP.
#   tools/on-private-display.sh SCRIPT.py [ARGS...]
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/wine-env.sh

script=$1
shift

args=("$@")
native=0
exe_given=0
for a in "$@"; do
  case "$a" in
    --native) native=1 ;;
    --exe) exe_given=1 ;;
  esac
done

if [ "$native" = 1 ]; then
  XVFB_WITH_WINE=0  # no Wine server with the display for a native program
else
  wine_prefix_ready
  if [ "$exe_given" = 0 ]; then
    cmake --preset mingw >/dev/null
    nice -n 10 cmake --build --preset mingw --target Pomvane >/dev/null
    args+=(--exe build/mingw/Pomvane.exe)
  fi
fi

tmp=$(mktemp -d)
# A runtime folder of the run's own: a Pomvane the user runs holds its instance lock in the
# session's, and the measured program would end there as a second start.
export XDG_RUNTIME_DIR="$tmp/run"
mkdir -m 700 "$XDG_RUNTIME_DIR"
pids=()
cleanup() {
  trap - EXIT INT TERM
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  xvfb_stop
  rm -rf "$tmp"
}
trap cleanup EXIT INT TERM

xvfb_start 1280x800
if command -v trayer >/dev/null; then
  # A notification-area host, so the program's icon docks as on a desktop.
  trayer --edge bottom --align right --widthtype pixel --width 100 --height 24 >/dev/null 2>&1 &
  pids+=($!)
fi

POMVANE_RUN_TMP="$tmp" python3 "tools/$script" "${args[@]}"
