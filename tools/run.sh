#!/usr/bin/env bash
# Builds the Windows program and runs it under Wine: on the current X display when there is one,
# otherwise on a private desktop (a window manager with a notification area) that a browser shows
# through noVNC. Ctrl+C or TERM closes the program the way "終了" does, so its rules and settings
# are saved, and then ends everything this script started.
#
# From the environment:
#   POMVANE_DESKTOP=private  a private desktop even when DISPLAY is set
#   POMVANE_BUILD=0          run the program as it is built, without building
#   POMVANE_EXE              the program to run (build/mingw/Pomvane.exe)
#   DESKTOP_SIZE, DESKTOP_WEB_PORT, DESKTOP_VNC_PORT: see tools/desktop.sh
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/wine-env.sh
source tools/desktop.sh
source tools/close_on_signal.sh

exe=${POMVANE_EXE:-build/mingw/Pomvane.exe}
stage_started=0
stage() {
  stage_started=$SECONDS
  echo "== $*"
}
stage_done() { echo "   done in $((SECONDS - stage_started)) s"; }

program=""
cleanup() {
  trap - INT TERM
  if [ -n "$program" ] && kill -0 "$program" 2>/dev/null; then kill "$program" 2>/dev/null || true; fi
  wineserver -k 2>/dev/null || true
  desktop_stop
}
trap cleanup EXIT

stage "1/4 packages: checking (a first run installs Wine, MinGW-w64 and the X tools: several minutes)"
tools/bootstrap.sh
private=0
if [ -z "${DISPLAY:-}" ] || [ "${POMVANE_DESKTOP:-}" = private ]; then private=1; fi
if [ "$private" = 1 ]; then
  missing=()
  for tool in Xvfb icewm x11vnc websockify; do command -v "$tool" >/dev/null || missing+=("$tool"); done
  [ -f /usr/share/novnc/vnc.html ] || missing+=(novnc)
  if [ ${#missing[@]} -gt 0 ]; then
    echo "A desktop without a display needs: ${missing[*]} (apt-get install xvfb icewm x11vnc novnc websockify)" >&2
    exit 1
  fi
fi
stage_done

if [ -f "$WINEPREFIX/system.reg" ] && [ -f "$WINEPREFIX/.pomvane-fonts" ]; then
  stage "2/4 Wine prefix: ready ($WINEPREFIX)"
else
  stage "2/4 Wine prefix: creating $WINEPREFIX (first run only, about a minute)"
fi
wine_prefix_ready
stage_done

if [ "${POMVANE_BUILD:-1}" != 0 ]; then
  if [ -f build/mingw/build.ninja ]; then
    stage "3/4 build: bringing the Windows program up to date (seconds, longer after big changes)"
  else
    stage "3/4 build: configuring and cross-building the Windows program (first run: about 2 minutes on 2 cores)"
  fi
  cmake --preset mingw >/dev/null
  nice -n 10 cmake --build --preset mingw --target Pomvane | grep -v '^\[' || true
  [ -f "$exe" ] || { echo "The build made no $exe" >&2; exit 1; }
  stage_done
fi

if [ "$private" = 1 ]; then
  stage "4/4 desktop: a private X server with icewm, shown through x11vnc and noVNC (seconds)"
  desktop_start
  desktop_share
  stage_done
  cat <<MSG

Open this address in a browser on this machine (it holds a password made for this run):

  $DESKTOP_URL

(A VNC viewer on this machine can use localhost:$DESKTOP_VNC_PORT_IN_USE with the same password.)
MSG
else
  echo "== 4/4 desktop: the current display $DISPLAY"
fi

# A session of its own: a Ctrl+C here must reach this script only, which then closes the program
# through its own closing sequence instead of letting the signal kill it before it saves.
setsid wine "$exe" </dev/null >/dev/null 2>&1 &
program=$!

cat <<MSG
Pomvane runs; it shows only its notification-area icon, at the bottom right: click it for the
window. From another shell on this machine:
  export DISPLAY=$DISPLAY
  printf 'some text' | xclip -selection clipboard      # copy text
  xclip -selection clipboard -o                         # read it back a second later
Its files: $WINEPREFIX/drive_c/users/$(id -un)/AppData/Roaming/Ardel Project/Pomvane
Stop it with Ctrl+C here (it saves as "終了" does), or with "終了" in its icon's menu.
MSG

# taskkill without /F asks the program's windows to close; it then runs its closing sequence.
wait_closing_on_signal "$program" wine taskkill /IM "$(basename "$exe")"
