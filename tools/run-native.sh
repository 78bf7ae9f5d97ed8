#!/usr/bin/env bash
# Builds the Linux program and runs it: on the current display when there is one, otherwise on a
# private desktop (a window manager with a notification area) that a browser shows through noVNC.
# Ctrl+C or TERM closes the program the way "終了" does (it saves its rules and settings on those
# signals), then ends everything this script started.
#
# From the environment:
#   POMVANE_DESKTOP=private  a private desktop even when DISPLAY is set
#   DESKTOP_SIZE, DESKTOP_WEB_PORT, DESKTOP_VNC_PORT: see tools/desktop.sh
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/desktop.sh
source tools/close_on_signal.sh

echo "== build: the Linux program (first run: a few minutes on 2 cores, seconds after)"
cmake --preset linux >/dev/null
nice -n 10 cmake --build --preset linux --target pomvane | grep -v '^\[' || true

program=""
cleanup() {
  trap - INT TERM
  if [ -n "$program" ] && kill -0 "$program" 2>/dev/null; then kill "$program" 2>/dev/null || true; fi
  desktop_stop
}
trap cleanup EXIT

if { [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; } || [ "${POMVANE_DESKTOP:-}" = private ]; then
  echo "== desktop: a private X server with icewm, shown through x11vnc and noVNC (seconds)"
  desktop_start
  desktop_share
  cat <<MSG

Open this address in a browser on this machine (it holds a password made for this run):

  $DESKTOP_URL

MSG
fi

# A session of its own, so that a Ctrl+C reaches this script, which then asks the program to
# close and waits for it to save.
setsid build/linux/pomvane </dev/null &
program=$!

config="${XDG_CONFIG_HOME:-$HOME/.config}"
cat <<MSG
Pomvane runs; it shows only its notification-area icon: click it for the window. From another
shell on this machine:
  export DISPLAY=${DISPLAY:-}
  printf 'some text' | xclip -selection clipboard      # copy text
  xclip -selection clipboard -o                         # read it back
Its files: $config/Ardel Project/Pomvane
Stop it with Ctrl+C here (it saves as "終了" does), or with "終了" in its icon's menu.
MSG

# The program closes as "終了" does on TERM.
wait_closing_on_signal "$program" kill -TERM "$program"
