#!/usr/bin/env bash
# Takes the pictures of the grid's context menu and of the trial box on both programs into docs/
# (context-menu-windows.png, trial-windows.png, context-menu-linux.png, trial-linux.png), on a
# private desktop, with Wine prefix and configuration folders of their own.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/wine-env.sh
source tools/desktop.sh
export WINEPREFIX="$PWD/build/wineprefix-docs"
wine_prefix_ready
cmake --preset mingw >/dev/null
cmake --build --preset mingw --target Pomvane pomvane_driver >/dev/null
cmake --preset linux >/dev/null
cmake --build --preset linux --target pomvane >/dev/null
drv=build/mingw/e2e/pomvane_driver.exe
home=$(mktemp -d)

trap 'wineserver -k 2>/dev/null || true; desktop_stop; rm -rf "$home"' EXIT
DESKTOP_SIZE=1280x800 desktop_start

driver() { wine "$drv" "$@" </dev/null; }

# The sample rules as the program writes its rule file, into the folder $1.
sample_rules() {
  mkdir -p "$1"
  python3 - "$1/StringRep.csv" <<'PY'
import sys
rows = ['" ",株式会社,(株),途中,有効', '" ",いつもお世話になっております。,お世話になります。,先頭,有効',
        '" ",https://example.com/?utm_source=mail,https://example.com/,完全,無効', '" ",(株),株式会社,完全,有効', ",,,,"]
open(sys.argv[1], "wb").write(b"\xff\xfe" + "".join(r + "\r\n" for r in rows).encode("utf-16-le"))
PY
  printf '[Window]\r\nNormal=1\r\nTop=120\r\nLeft=160\r\n\r\n' >"$1/Pomvane.ini"
}

# The window with its frame and what hangs below it, into $1.
shoot_area() {
  import -window root -crop "760x420+150+90" +repage "$1"
  echo "wrote $1"
}

# ---- Windows, under Wine
sample_rules "$WINEPREFIX/drive_c/users/$(id -un)/AppData/Roaming/Ardel Project/Pomvane"
wine build/mingw/Pomvane.exe </dev/null >/dev/null 2>&1 &
program=$!
driver wait-state hidden 60
sleep 1
driver tray ldown
driver tray lup
driver wait-state visible 10
driver click 2
read -r _ x y _ < <(driver row-points | tr -d '\r' | sed -n 3p)
xdotool mousemove "$x" "$y" click 3
sleep 1.5
shoot_area docs/context-menu-windows.png
# A click on the caption closes the menu; Ctrl+T then opens the trial box, which takes the focus.
xdotool mousemove 500 100 click 1
sleep 0.5
driver chord ctrl t
driver type "アルデル株式会社です"
xdotool mousemove 0 0
sleep 1
shoot_area docs/trial-windows.png
driver close
wait "$program" || true

# ---- Linux
export XDG_CONFIG_HOME="$home/config" XDG_RUNTIME_DIR="$home/run"
mkdir -p -m 700 "$XDG_RUNTIME_DIR"
sample_rules "$XDG_CONFIG_HOME/Ardel Project/Pomvane"
build/linux/pomvane </dev/null >/dev/null 2>&1 &
program=$!
icon=""
for _ in $(seq 50); do
  icon=$(xdotool search --onlyvisible --class pomvane 2>/dev/null | head -1 || true)
  [ -n "$icon" ] && break
  sleep 0.2
done
xdotool mousemove --window "$icon" 8 8 click 1
sleep 1.5
window=$(xdotool search --onlyvisible --name '^Pomvane$' | head -1)
eval "$(xdotool getwindowgeometry --shell "$window")"
# The second rule's row: below the toolbar, the editor, the header and the first row.
xdotool mousemove "$((X + 120))" "$((Y + 29 + 95 + 22 + 17 + 8))" click 1
sleep 0.3
xdotool click 3
sleep 1
shoot_area docs/context-menu-linux.png
xdotool key Escape
sleep 0.3
xdotool key ctrl+t
sleep 0.5
xdotool type --delay 60 "アルデル株式会社です"
xdotool mousemove 0 0
sleep 1
shoot_area docs/trial-linux.png
kill -TERM "$program"
wait "$program" || true
