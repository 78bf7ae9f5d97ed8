#!/usr/bin/env bash
# Builds the Windows program and runs it under Wine: on the current X display when there is one,
# otherwise on a private virtual display with a notification-area host.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/wine-env.sh

wine_prefix_ready
cmake --preset mingw >/dev/null
cmake --build --preset mingw --target Pomvane

pids=()
cleanup() {
  wineserver -k 2>/dev/null || true
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
}
trap cleanup EXIT INT TERM

if [ -z "${DISPLAY:-}" ]; then
  display=$(free_display)
  Xvfb ":$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
  pids+=($!)
  export DISPLAY=":$display"
  for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.1; done
  trayer --edge bottom --align right --widthtype pixel --width 120 --height 24 >/dev/null 2>&1 &
  pids+=($!)
  echo "Pomvane runs on the virtual display $DISPLAY."
fi

cat <<MSG
Pomvane is starting; it shows only its notification-area icon. Try it from another shell:
  export DISPLAY=$DISPLAY
  printf 'some text' | xclip -selection clipboard      # copy text
  xclip -selection clipboard -o                         # read it back a second later
Its files: $WINEPREFIX/drive_c/users/$(id -un)/AppData/Roaming/Ardel Project/Pomvane
Stop it with Ctrl+C here, or "終了" in its icon's menu.
MSG
wine build/mingw/Pomvane.exe </dev/null
