# Sourced: a private Wine prefix under build/, so nothing lands in ~/.wine.
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export WINEPREFIX="$root/build/wineprefix"
export WINEARCH=win64
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="

wine_prefix_ready() {
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    mkdir -p "$WINEPREFIX"
    wineboot -i </dev/null >/dev/null 2>&1
    wineserver -w
  fi
  if [ ! -f "$WINEPREFIX/.pomvane-fonts" ]; then
    # Wine's UI fonts have no Japanese glyphs; link them to IPA Gothic as Japanese Windows links
    # its UI fonts to its Japanese ones.
    local face
    for face in Tahoma "Tahoma Bold" "MS Shell Dlg" "MS Shell Dlg 2" "Segoe UI"; do
      wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink' \
        /v "$face" /t REG_MULTI_SZ /d 'ipag.ttf,IPAGothic' /f </dev/null >/dev/null 2>&1
    done
    wineserver -w
    touch "$WINEPREFIX/.pomvane-fonts"
  fi
}

# A free X display number, for a private Xvfb: from $POMVANE_DISPLAY_FROM (90 unless set) upwards.
free_display() {
  local n=${POMVANE_DISPLAY_FROM:-90}
  while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
  echo "$n"
}

# The Windows lane's X server: a private Xvfb on DISPLAY, and the Wine server up, detached, with
# its output sent away (a server started by a call whose output ctest captures would hold that
# output open, and ctest crawls). xvfb_stop ends Xvfb, which takes its lock and socket with it.
xvfb_pid=""
xvfb_start() {
  local display
  display=$(free_display)
  Xvfb ":$display" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  export DISPLAY=":$display"
  for _ in $(seq 200); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.1; done
  [ -e "/tmp/.X11-unix/X$display" ] || { echo "Xvfb did not start on :$display" >&2; return 1; }
  wineserver -p60 </dev/null >/dev/null 2>&1 || true
  wine cmd /c exit </dev/null >/dev/null 2>&1 || true
}
xvfb_stop() {
  wineserver -k 2>/dev/null || true
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=""
  fi
}
