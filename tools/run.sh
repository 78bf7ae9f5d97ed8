#!/usr/bin/env bash
# Builds a Pomvane and runs it: the Linux program (`make run`), or with --wine the Windows program
# under Wine (`make run-wine`). On the current X display when there is one, otherwise on a private
# desktop (a window manager with a notification area) that a browser shows through noVNC. Says
# what it does at each stage and roughly how long that takes. Ctrl+C or TERM closes the program
# the way "終了" does, so its rules and settings are saved, and then ends everything this script
# started.
#
# From the environment:
#   POMVANE_DESKTOP=private  a private desktop even when there is a display
#   POMVANE_BUILD=0          run the program as it is built, without building
#   POMVANE_EXE              the Windows program to run (build/mingw/Pomvane.exe)
#   POMVANE_BIN              the Linux program to run (build/linux/pomvane)
#   DESKTOP_SIZE, DESKTOP_WEB_PORT, DESKTOP_VNC_PORT: see tools/desktop.sh
set -euo pipefail
cd "$(dirname "$0")/.."

wine=0
case "${1:-}" in
  "") ;;
  --wine) wine=1 ;;
  *) echo "usage: tools/run.sh [--wine]" >&2; exit 2 ;;
esac
source tools/desktop.sh
if [ "$wine" = 1 ]; then
  source tools/wine-env.sh
  program_file=${POMVANE_EXE:-build/mingw/Pomvane.exe}
  stages=4
else
  program_file=${POMVANE_BIN:-build/linux/pomvane}
  stages=3
fi

stage_number=0
stage_started=0
stage() {
  stage_number=$((stage_number + 1))
  stage_started=$SECONDS
  echo "== $stage_number/$stages $*"
}
stage_done() { echo "   done in $((SECONDS - stage_started)) s"; }

program=""
cleanup() {
  trap - INT TERM
  if [ -n "$program" ] && kill -0 "$program" 2>/dev/null; then kill "$program" 2>/dev/null || true; fi
  if [ "$wine" = 1 ]; then wineserver -k 2>/dev/null || true; fi
  desktop_stop
}
trap cleanup EXIT

# Waits for the program to end. Ctrl+C or TERM does not kill it: the command given asks it to
# close, so it runs its closing sequence and saves its rules and settings as "終了" does, and then
# it is given 30 s to end by itself.
wait_closing_on_signal() {
  local interrupted=0 i
  trap 'interrupted=1' INT TERM
  while kill -0 "$program" 2>/dev/null; do
    wait "$program" 2>/dev/null || true
    [ "$interrupted" = 1 ] && break
  done
  [ "$interrupted" = 1 ] && kill -0 "$program" 2>/dev/null || return 0

  echo
  echo "Closing Pomvane as \"終了\" does: saving its rules and settings..."
  "$@" </dev/null >/dev/null 2>&1 || true
  for i in $(seq 300); do kill -0 "$program" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$program" 2>/dev/null; then
    echo "Pomvane did not close within 30 s (an error box may be open on its desktop); ending it." >&2
  else
    echo "Pomvane closed."
  fi
}

private=0
if { [ -z "${DISPLAY:-}" ] && { [ "$wine" = 1 ] || [ -z "${WAYLAND_DISPLAY:-}" ]; }; } ||
  [ "${POMVANE_DESKTOP:-}" = private ]; then
  private=1
fi

if [ "$wine" = 1 ]; then
  stage "packages: checking (a first run installs Wine, MinGW-w64 and the X tools: several minutes)"
else
  stage "packages: checking (a first run installs Qt 6, the compilers and the X tools: several minutes)"
fi
tools/bootstrap.sh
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

if [ "$wine" = 1 ]; then
  if [ -f "$WINEPREFIX/system.reg" ] && [ -f "$WINEPREFIX/.pomvane-fonts" ]; then
    stage "Wine prefix: ready ($WINEPREFIX)"
  else
    stage "Wine prefix: creating $WINEPREFIX (first run only, about a minute)"
  fi
  wine_prefix_ready
  stage_done
fi

if [ "${POMVANE_BUILD:-1}" != 0 ]; then
  if [ "$wine" = 1 ]; then preset=mingw target=Pomvane what="the Windows program" first="cross-building"
  else preset=linux target=pomvane what="the Linux program" first="building"; fi
  if [ -f "build/$preset/build.ninja" ]; then
    stage "build: bringing $what up to date (seconds, longer after big changes)"
  else
    stage "build: configuring and $first $what (first run: a few minutes on 2 cores)"
  fi
  cmake --preset "$preset" >/dev/null
  nice -n 10 cmake --build --preset "$preset" --target "$target" | grep -v '^\[' || true
  [ -f "$program_file" ] || { echo "The build made no $program_file" >&2; exit 1; }
  stage_done
else
  stage "build: skipped (POMVANE_BUILD=0), running $program_file as it is"
fi

if [ "$private" = 1 ]; then
  stage "desktop: a private X server with icewm, shown through x11vnc and noVNC (seconds)"
  desktop_start
  desktop_share
  stage_done
  cat <<MSG

Open this address in a browser on this machine (it holds a password made for this run):

  $DESKTOP_URL

(A VNC viewer on this machine can use localhost:$DESKTOP_VNC_PORT_IN_USE with the same password.)
MSG
else
  stage "desktop: the current display ${DISPLAY:-$WAYLAND_DISPLAY}"
fi

# A session of its own: a Ctrl+C here must reach this script only, which then closes the program
# through its own closing sequence instead of letting the signal kill it before it saves.
if [ "$wine" = 1 ]; then
  setsid wine "$program_file" </dev/null >/dev/null 2>&1 &
  files="$WINEPREFIX/drive_c/users/$(id -un)/AppData/Roaming/Ardel Project/Pomvane"
  where=", at the bottom right"
else
  setsid "$program_file" </dev/null &
  files="${XDG_CONFIG_HOME:-$HOME/.config}/Ardel Project/Pomvane"
  where=""
fi
program=$!

cat <<MSG
Pomvane runs; it shows only its notification-area icon$where: click it for the window.
From another shell on this machine:
  export DISPLAY=${DISPLAY:-}
  printf 'some text' | xclip -selection clipboard      # copy text
  xclip -selection clipboard -o                         # read it back a second later
Its files: $files
Stop it with Ctrl+C here (it saves as "終了" does), or with "終了" in its icon's menu.
MSG

if [ "$wine" = 1 ]; then
  # taskkill without /F asks the program's windows to close; it then runs its closing sequence.
  wait_closing_on_signal wine taskkill /IM "$(basename "$program_file")"
else
  # The Linux program closes as "終了" does on TERM.
  wait_closing_on_signal kill -TERM "$program"
fi
