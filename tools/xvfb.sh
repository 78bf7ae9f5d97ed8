#!/usr/bin/env bash
# One private X server for a script or a test: the one search for a free display, and the one
# start and end of Xvfb, which ends it so that it takes its lock file and socket with it.
#
# Sourced:
#   free_display       a display number no X server holds, from $POMVANE_DISPLAY_FROM (90 unless
#                      set) upwards
#   xvfb_start [WxH]   Xvfb on the first free display (1920x1080 unless given), in a session of its
#                      own so that a Ctrl+C meant for the caller does not end it under a program
#                      still closing on it; exports DISPLAY and XVFB_PID. Sourced through
#                      tools/wine-env.sh (XVFB_WITH_WINE=1), it then brings up the prefix's Wine
#                      server too
#   xvfb_stop          ends what xvfb_start started, the Wine server first, then Xvfb (TERM, and
#                      waits until it has gone)
# Run (tools/xvfb.sh [WxH]): opens one, prints its display (":91") and keeps it until standard
# input ends, so the server goes with whoever holds that input, however that one ends. The
# end-to-end harness and the Python tools start theirs this way.

free_display() {
  local n=${POMVANE_DISPLAY_FROM:-90}
  while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
  echo "$n"
}

XVFB_PID=""
xvfb_start() {
  local size=${1:-1920x1080} attempt n pid ready _
  ready=$(mktemp)
  # Two scripts may find the same number free at once; the server that loses the lock ends at
  # once, and the next number is tried.
  for attempt in 1 2 3 4 5; do
    n=$(free_display)
    # The server writes its display number to -displayfd once it takes clients; its socket
    # file is there earlier, when a client can still be refused.
    setsid Xvfb ":$n" -displayfd 3 -screen 0 "${size}x24" -nolisten tcp \
      </dev/null >/dev/null 2>&1 3>"$ready" &
    pid=$!
    for _ in $(seq 400); do
      kill -0 "$pid" 2>/dev/null || break
      if [ -s "$ready" ]; then
        rm -f "$ready"
        XVFB_PID=$pid
        export DISPLAY=":$n"
        if [ "${XVFB_WITH_WINE:-0}" = 1 ]; then wine_server_start; fi
        return 0
      fi
      sleep 0.05
    done
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  rm -f "$ready"
  echo "xvfb: no X server could be started" >&2
  return 1
}

xvfb_stop() {
  [ -n "$XVFB_PID" ] || return 0
  if [ "${XVFB_WITH_WINE:-0}" = 1 ]; then wineserver -k 2>/dev/null || true; fi
  # TERM, never KILL: Xvfb removes its lock file and socket on its way out.
  kill "$XVFB_PID" 2>/dev/null || true
  wait "$XVFB_PID" 2>/dev/null || true
  XVFB_PID=""
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  set -u
  trap 'xvfb_stop; exit 0' TERM INT HUP
  xvfb_start "${1:-}" || exit 1
  echo "$DISPLAY"
  # Whatever arrives is ignored; the end of the input is the signal to go.
  while read -r _; do :; done
  xvfb_stop
fi
