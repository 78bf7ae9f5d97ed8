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

# The Windows lane's X server and the Wine server go together: xvfb_start (tools/xvfb.sh) brings
# this up on its new display, and xvfb_stop ends the Wine server before Xvfb.
XVFB_WITH_WINE=1
source "$root/tools/xvfb.sh"

# The Wine server up, detached, with its output sent away (a server started by a call whose
# output ctest captures would hold that output open, and ctest crawls).
wine_server_start() {
  wineserver -p60 </dev/null >/dev/null 2>&1 || true
  wine cmd /c exit </dev/null >/dev/null 2>&1 || true
}
