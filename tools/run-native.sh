#!/usr/bin/env bash
# Builds the Linux program and runs it: on the current X display when there is one, otherwise on
# a private virtual display with icewm as window manager and notification area.
set -euo pipefail
cd "$(dirname "$0")/.."

cmake --preset linux >/dev/null
cmake --build --preset linux --target pomvane

pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
}
trap cleanup EXIT INT TERM

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  n=90
  while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
  Xvfb ":$n" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
  pids+=($!)
  export DISPLAY=":$n"
  for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done
  icewm >/dev/null 2>&1 &
  pids+=($!)
  echo "Pomvane runs on the virtual display $DISPLAY (not viewable; use screenshots or xdotool)."
fi

config="${XDG_CONFIG_HOME:-$HOME/.config}"
cat <<MSG
Pomvane is starting; it shows only its notification-area icon. Try it from another shell:
  export DISPLAY=${DISPLAY:-}
  printf 'some text' | xclip -selection clipboard      # copy text
  xclip -selection clipboard -o                         # read it back
Its files: $config/Ardel Project/Pomvane
Stop it with Ctrl+C here, or "終了" in its icon's menu.
MSG
build/linux/pomvane </dev/null
