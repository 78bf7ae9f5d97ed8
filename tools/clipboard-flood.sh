#!/usr/bin/env bash
# Floods the X clipboard with copies while the program rewrites them and counts the copies it
# overwrote: the Windows program under Wine (default) or a native Linux program (--native PATH),
# on a private virtual display. A regression script, not a test: it measures what a race does.
# Arguments go to tools/clipboard_flood.py (see --help there): -n COUNT, -r ROUNDS, --min-gap,
# --max-gap, --grace, --seed N, --native PATH; --exe PATH to flood another .exe.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/wine-env.sh

args=("$@")
native=0
exe_given=0
for a in "$@"; do
  case "$a" in
    --native) native=1 ;;
    --exe) exe_given=1 ;;
  esac
done

if [ "$native" = 0 ]; then
  wine_prefix_ready
  if [ "$exe_given" = 0 ]; then
    cmake --preset mingw >/dev/null
    nice -n 10 cmake --build --preset mingw --target Pomvane >/dev/null
    args+=(--exe build/mingw/Pomvane.exe)
  fi
fi

tmp=$(mktemp -d)
pids=()
cleanup() {
  if [ "$native" = 0 ]; then wineserver -k 2>/dev/null || true; fi
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$tmp"
}
trap cleanup EXIT INT TERM

display=$(free_display)
Xvfb ":$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
export DISPLAY=":$display"
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.1; done
if command -v trayer >/dev/null; then
  # A notification-area host, so the program's icon docks as on a desktop.
  trayer --edge bottom --align right --widthtype pixel --width 100 --height 24 >/dev/null 2>&1 &
  pids+=($!)
fi
if [ "$native" = 0 ]; then
  wineserver -p60 </dev/null >/dev/null 2>&1
  wine cmd /c exit </dev/null >/dev/null 2>&1
fi

FLOOD_TMP="$tmp" python3 tools/clipboard_flood.py "${args[@]}"
