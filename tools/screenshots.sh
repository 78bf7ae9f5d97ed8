#!/usr/bin/env bash
# Retakes the pictures in docs/: the main window on a desktop with a real window manager
# (docs/screenshot.png) and at 96, 144 and 192 dpi (docs/dpi-96.png ...), and the grid's menu and
# the trial box on both programs (docs/context-menu-windows.png, docs/trial-linux.png ...; with
# "menus", those alone, and the Linux window, docs/linux-window.png), the icon's menu and the icon paused by 停止 on both programs
# (docs/tray-menu-windows.png, docs/tray-paused-linux.png ...; with "tray", those alone), and with
# "patterns" pattern rules in the editor, the grid and the trial box on both programs alone
# (docs/pattern-windows.png, docs/pattern-linux.png). Uses a Wine prefix and a configuration folder
# of its own, so neither the tests' prefix nor `make run`'s rules and settings are touched.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/wine-env.sh
source tools/desktop.sh
export WINEPREFIX="$PWD/build/wineprefix-docs"
wine_prefix_ready
cmake --preset mingw >/dev/null
cmake --build --preset mingw --target Pomvane pomvane_driver >/dev/null
exe=build/mingw/Pomvane.exe
drv=build/mingw/e2e/pomvane_driver.exe
data="$WINEPREFIX/drive_c/users/$(id -un)/AppData/Roaming/Ardel Project/Pomvane"

trap 'wineserver -k 2>/dev/null || true; desktop_stop' EXIT
DESKTOP_SIZE=1920x1080 desktop_start

driver() { wine "$drv" "$@" </dev/null; }

# Starts the Windows program and shows its window from the icon; $program is its process.
show_windows() {
  wine "$exe" </dev/null >/dev/null 2>&1 &
  program=$!
  driver wait-state hidden 60
  sleep 1
  driver tray ldown
  driver tray lup
  driver wait-state visible 10
}

# Starts the Linux program on the configuration folder under $home and shows its window from the
# icon; $program is its process.
show_linux() {
  build/linux/pomvane </dev/null >/dev/null 2>&1 &
  program=$!
  local icon=""
  for _ in $(seq 50); do
    icon=$(xdotool search --onlyvisible --class pomvane 2>/dev/null | head -1 || true)
    [ -n "$icon" ] && break
    sleep 0.2
  done
  xdotool mousemove --window "$icon" 8 8 click 1
  sleep 1.5
}

# Sample rules, written as the program writes its rule file, into the folder $1 (the Windows
# program's when empty); the window at $2,$3 when given, and $4 wide with every column in sight
# when given.
sample_rules() {
  local folder=${1:-$data}
  mkdir -p "$folder"
  rm -f "$folder/Pomvane.ini"
  if [ -n "${2:-}" ]; then
    {
      printf '[Window]\r\nNormal=1\r\nTop=%d\r\nLeft=%d\r\n' "$3" "$2"
      if [ -n "${4:-}" ]; then
        printf 'Width=%d\r\n\r\n[Col]\r\nWidth1=300\r\nWidth2=300\r\nWidth3=100\r\nWidth4=100\r\n' "$4"
      fi
      printf '\r\n'
    } >"$folder/Pomvane.ini"
  fi
  python3 - "$folder/StringRep.csv" <<'PY'
import sys
sys.path.insert(0, "tests/e2e")
from harness import rule_file_bytes
rows = ['" ",株式会社,(株),途中,有効', '" ",いつもお世話になっております。,お世話になります。,先頭,有効',
        '" ",https://example.com/?utm_source=mail,https://example.com/,完全,無効', ",,,,"]
open(sys.argv[1], "wb").write(rule_file_bytes(*rows))
PY
}

# Shows the window, selects the first rule and takes into $1 the window with its frame, or with
# "tray" the window placed over the taskbar's notification area with both in the picture.
shoot() {
  local out=$1 tray=${2:-}
  if [ -n "$tray" ]; then sample_rules "" 1200 700; else sample_rules; fi
  show_windows
  driver click 1
  xdotool mousemove 0 0  # no tooltip in the picture
  sleep 1.5
  if [ -n "$tray" ]; then
    import -window root -crop 730x390+1190+690 +repage "$out"
  else
    read -r left top width height _ < <(driver bounds | tr -d '\r')
    # Generous margins: the window manager's frame lies around what Windows calls the window.
    import -window root -crop "$((width + 16))x$((height + 40))+$((left > 8 ? left - 8 : 0))+$((top > 32 ? top - 32 : 0))" +repage "$out"
  fi
  driver close
  wait "$program" || true
  echo "wrote $out"
}

set_dpi() {
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f </dev/null >/dev/null 2>&1
  wineserver -w
}

# Pattern rules beside a literal one, one of them with a pattern that does not compile, written
# into the folder $1, with the window at 160,120 and 840 wide.
pattern_rules() {
  sample_rules "$1" 160 120 840
  # Room in the condition column for a pattern that does not compile.
  sed -i 's/^Width1=300/Width1=260/; s/^Width2=300/Width2=200/; s/^Width3=100/Width3=180/' "$1/Pomvane.ini"
  python3 - "$1/StringRep.csv" <<'PY'
import sys
sys.path.insert(0, "tests/e2e")
from harness import rule_file_bytes
strip = r"\?(?:(?:utm_\w+|fbclid|gclid|si)=[^&#\s]*&?)+(?=[#\s]|$)|(?<=\?)(?:(?:utm_\w+|fbclid|gclid|si)=[^&#\s]*&)+|&(?:utm_\w+|fbclid|gclid|si)=[^&#\s]*"
rows = [f'" ",{strip},\\E,正規表現,有効', r'" ",\b(\d{4})/(\d{2})/(\d{2})\b,$1-$2-$3,正規表現,有効',
        '" ",株式会社,(株),途中,有効', r'" ",(\d+,#,正規表現,有効', ",,,,"]
open(sys.argv[1], "wb").write(rule_file_bytes(*rows))
PY
}
pattern_find='\b[a-z]{3}-\d{4}\b'
pattern_replacement='\U$0'
pattern_trial="https://x.jp/?id=3&utm_source=news&fbclid=Ab 2026/12/17 株式会社です"

# "menus" takes only the pictures of the grid's menu and the trial box, "tray" only the icon's,
# "patterns" only those of pattern rules in the editor and the trial box.
mode=${1:-}
if [ -z "$mode" ]; then
  for dpi in 96 144 192; do
    set_dpi "$dpi"
    shoot "docs/dpi-$dpi.png"
  done
  set_dpi 96
  # The README's picture: the window with its frame, and the taskbar's notification area.
  shoot docs/screenshot.png tray
fi

cmake --preset linux >/dev/null
cmake --build --preset linux --target pomvane >/dev/null
home=$(mktemp -d)
trap 'wineserver -k 2>/dev/null || true; desktop_stop; rm -rf "$home"' EXIT
linux_config() {
  export XDG_CONFIG_HOME="$home/config" XDG_RUNTIME_DIR="$home/run"
  mkdir -p -m 700 "$XDG_RUNTIME_DIR"
}

# ---- The icon's menu and the paused icon, on both programs

# The middle of the docked icon, the small visible window of class $1, as "X Y".
docked_icon() {
  local w
  for _ in $(seq 50); do
    for w in $(xdotool search --onlyvisible --class "$1" 2>/dev/null || true); do
      eval "$(xdotool getwindowgeometry --shell "$w")"
      if [ "$WIDTH" -ge 8 ] && [ "$WIDTH" -le 64 ] && [ "$HEIGHT" -le 64 ]; then
        echo "$((X + WIDTH / 2)) $((Y + HEIGHT / 2))"
        return
      fi
    done
    sleep 0.2
  done
  return 1
}

# After a rewrite, so that 元に戻す is enabled: the menu opened from the icon of class $2, then
# 停止 chosen (by the command $3) and the icon paused, into docs/tray-menu-$1.png and
# docs/tray-paused-$1.png, each the corner of the screen with the notification area.
shoot_tray() {
  local x y
  printf 'アルデル株式会社です' | xclip -selection clipboard
  sleep 2
  read -r x y < <(docked_icon "$2")
  xdotool mousemove "$x" "$y" click 3
  sleep 1
  import -window root -crop 330x130+1590+950 +repage "docs/tray-menu-$1.png"
  $3
  xdotool mousemove 0 0  # no tooltip in the picture
  sleep 1.5
  import -window root -crop 330x130+1590+950 +repage "docs/tray-paused-$1.png"
  echo "wrote docs/tray-menu-$1.png docs/tray-paused-$1.png"
}

if [ -z "$mode" ] || [ "$mode" = tray ]; then
  sample_rules
  wine "$exe" </dev/null >/dev/null 2>&1 &
  program=$!
  driver wait-state hidden 60
  sleep 1
  # Wine's menu takes no keys from X; the driver hands them over.
  shoot_tray windows explorer.exe "driver menu stop"
  driver close
  wait "$program" || true

  (
    linux_config
    sample_rules "$XDG_CONFIG_HOME/Ardel Project/Pomvane"
    build/linux/pomvane </dev/null >/dev/null 2>&1 &
    program=$!
    shoot_tray linux pomvane "xdotool key Down Return"  # 停止, the first item
    kill -TERM "$program"
    wait "$program" || true
  )
fi
[ "$mode" = tray ] && exit 0

# ---- The grid's menu and the trial box, on both programs

# The window, wide enough for every column, with its frame and what hangs below it, into $1.
shoot_area() {
  import -window root -crop "880x370+150+90" +repage "$1"
  echo "wrote $1"
}

# ---- Windows, under Wine
if [ "$mode" = patterns ]; then
  pattern_rules "$data"
  show_windows
  driver set-text clip "$pattern_find"
  driver set-text rep "$pattern_replacement"
  driver radio 3
  driver chord ctrl t
  driver type "$pattern_trial"
  xdotool mousemove 0 0
  sleep 1
  shoot_area docs/pattern-windows.png
  driver close
  wait "$program" || true

  linux_config
  pattern_rules "$XDG_CONFIG_HOME/Ardel Project/Pomvane"
  show_linux
  # The window shows with the focus in the find edit; Tab twice reaches the condition.
  xdotool type --delay 60 "$pattern_find"
  xdotool key --delay 80 Tab
  xdotool type --delay 60 "$pattern_replacement"
  xdotool key --delay 80 Tab Right Right Right ctrl+t
  sleep 0.5
  # Slowly: typed fast, xdotool drops a kanji now and then under load.
  xdotool type --delay 150 "$pattern_trial"
  xdotool mousemove 0 0
  sleep 1
  shoot_area docs/pattern-linux.png
  kill -TERM "$program"
  wait "$program" || true
  exit 0
fi

sample_rules "" 160 120 840
show_windows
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
linux_config
sample_rules "$XDG_CONFIG_HOME/Ardel Project/Pomvane" 160 120 840
show_linux
window=$(xdotool search --onlyvisible --name '^Pomvane$' | head -1)
eval "$(xdotool getwindowgeometry --shell "$window")"
# The second rule's row: below the toolbar, the editor, the header and the first row.
xdotool mousemove "$((X + 120))" "$((Y + 29 + 95 + 22 + 17 + 8))" click 1
sleep 0.3
# The README's Linux window: the window with its frame, the second rule selected.
xdotool mousemove 0 0
sleep 1
import -window root -crop "$((WIDTH + 12))x$((HEIGHT + 32))+$((X - 6))+$((Y - 26))" +repage docs/linux-window.png
echo "wrote docs/linux-window.png"
xdotool mousemove "$((X + 120))" "$((Y + 29 + 95 + 22 + 17 + 8))"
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
