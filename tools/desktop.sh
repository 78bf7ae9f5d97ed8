# Sourced: a private desktop a person can look at, for a program with no display of its own.
#
#   desktop_start            Xvfb on a free display (tools/xvfb.sh) + icewm (frames, taskbar,
#                            notification area); exports DISPLAY
#   desktop_share            x11vnc on localhost with a password made for this run, and noVNC
#                            (websockify serving /usr/share/novnc) on localhost; sets
#                            DESKTOP_URL, the one address to open in a browser
#   desktop_stop             ends everything the two started, newest first
#
# Settings, from the environment: DESKTOP_SIZE (1280x800), DESKTOP_WEB_PORT (6080, or the next
# free one), DESKTOP_VNC_PORT (5900, or the next free one).
# Needs: xvfb icewm x11vnc novnc websockify, and x11-utils to see when icewm is up (Debian
# packages).
# Each process runs in a session of its own, so a Ctrl+C meant for the caller does not take the
# desktop away under a program that is still closing on it.

source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"

DESKTOP_PIDS=()
DESKTOP_DIR=""
DESKTOP_URL=""

# The first port from $1 on that nothing listens on at localhost.
desktop_free_port() {
  python3 - "$1" <<'PY'
import socket, sys
port = int(sys.argv[1])
while True:
    with socket.socket() as s:
        try:
            s.bind(("127.0.0.1", port))
            break
        except OSError:
            port += 1
print(port)
PY
}

# Waits up to $2 seconds for something to listen on localhost port $1.
desktop_wait_port() {
  python3 - "$1" "${2:-10}" <<'PY'
import socket, sys, time
port, deadline = int(sys.argv[1]), time.monotonic() + float(sys.argv[2])
while time.monotonic() < deadline:
    try:
        socket.create_connection(("127.0.0.1", port), timeout=1).close()
        sys.exit(0)
    except OSError:
        time.sleep(0.1)
sys.exit(1)
PY
}

desktop_start() {
  DESKTOP_DIR=$(mktemp -d /tmp/pomvane-desktop.XXXXXX)
  chmod 700 "$DESKTOP_DIR"
  xvfb_start "${DESKTOP_SIZE:-1280x800}" || return 1
  local i
  # icewm's own settings folder, so a user's ~/.icewm plays no part.
  mkdir -p "$DESKTOP_DIR/icewm"
  ICEWM_PRIVCFG="$DESKTOP_DIR/icewm" setsid icewm >"$DESKTOP_DIR/icewm.log" 2>&1 &
  DESKTOP_PIDS+=($!)
  # Programs started before the window manager is up get no frame and no notification area.
  if command -v xprop >/dev/null; then
    for i in $(seq 50); do
      xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
      sleep 0.1
    done
  else
    sleep 2
  fi
}

desktop_share() {
  local vnc_port web_port password
  vnc_port=$(desktop_free_port "${DESKTOP_VNC_PORT:-5900}")
  web_port=$(desktop_free_port "${DESKTOP_WEB_PORT:-6080}")
  [ "$web_port" = "$vnc_port" ] && web_port=$(desktop_free_port $((vnc_port + 1)))
  # A password for this run only (VNC uses its first 8 characters), kept in a private file.
  password=$(python3 -c 'import secrets; print(secrets.token_hex(4))')
  x11vnc -storepasswd "$password" "$DESKTOP_DIR/passwd" >/dev/null 2>&1
  setsid x11vnc -display "$DISPLAY" -localhost -rfbport "$vnc_port" -rfbauth "$DESKTOP_DIR/passwd" \
    -forever -shared -noxdamage -quiet >"$DESKTOP_DIR/x11vnc.log" 2>&1 &
  DESKTOP_PIDS+=($!)
  desktop_wait_port "$vnc_port" 15 || { echo "desktop: x11vnc did not start" >&2; return 1; }
  setsid websockify --web /usr/share/novnc "127.0.0.1:$web_port" "127.0.0.1:$vnc_port" \
    >"$DESKTOP_DIR/websockify.log" 2>&1 &
  DESKTOP_PIDS+=($!)
  desktop_wait_port "$web_port" 15 || { echo "desktop: websockify did not start" >&2; return 1; }
  DESKTOP_VNC_PORT_IN_USE=$vnc_port
  DESKTOP_WEB_PORT_IN_USE=$web_port
  DESKTOP_URL="http://localhost:$web_port/vnc.html?autoconnect=1&resize=remote&password=$password"
}

desktop_stop() {
  local i
  for ((i = ${#DESKTOP_PIDS[@]} - 1; i >= 0; i--)); do
    kill "${DESKTOP_PIDS[$i]}" 2>/dev/null || true
  done
  for i in "${DESKTOP_PIDS[@]}"; do wait "$i" 2>/dev/null || true; done
  DESKTOP_PIDS=()
  xvfb_stop
  [ -n "$DESKTOP_DIR" ] && rm -rf "$DESKTOP_DIR"
  DESKTOP_DIR=""
}
