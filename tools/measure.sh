#!/usr/bin/env bash
# Pomvane's footprint under Wine: program size and imports, time from launch to the icon,
# resident memory after 10 s idle next to a blank Win32 window program, CPU time over 60 s idle.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/wine-env.sh
wine_prefix_ready
cmake --preset mingw >/dev/null
cmake --build --preset mingw --target Pomvane pomvane_driver blank_window >/dev/null

pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wineserver -k 2>/dev/null || true
}
trap cleanup EXIT

display=$(free_display)
Xvfb ":$display" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
export DISPLAY=":$display"
sleep 1
wineserver -p60 </dev/null >/dev/null 2>&1
wine cmd /c exit </dev/null >/dev/null 2>&1

exe=build/mingw/Pomvane.exe
driver=build/mingw/e2e/pomvane_driver.exe
echo "Pomvane.exe: $(stat -c %s "$exe") bytes; imports: $(x86_64-w64-mingw32-objdump -p "$exe" |
  sed -n 's/.*DLL Name: //p' | tr '\n' ' ')"

rss_kb() { awk '/VmRSS/ {print $2}' "/proc/$1/status"; }
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
windows_pid() {  # the Linux process that runs the named Windows program
  local name=$1 pid
  for _ in $(seq 100); do
    pid=$(pgrep -f "$name" | head -n 1 || true)
    [ -n "$pid" ] && { echo "$pid"; return; }
    sleep 0.1
  done
}

wine build/mingw/blank_window.exe </dev/null >/dev/null 2>&1 &
pids+=($!)
blank=$(windows_pid 'blank_window.exe')
sleep 10
blank_rss=$(rss_kb "$blank")
kill "$blank"

rm -rf "$WINEPREFIX/drive_c/users/$(id -un)/AppData/Roaming/Ardel Project"
start=$(date +%s.%N)
wine "$exe" </dev/null >/dev/null 2>&1 &
pids+=($!)
wine "$driver" wait-state hidden 60 </dev/null >/dev/null 2>&1
ready=$(date +%s.%N)
pomvane=$(windows_pid 'Pomvane.exe')
sleep 10
pomvane_rss=$(rss_kb "$pomvane")
ticks0=$(cpu_ticks "$pomvane")
sleep 60
ticks1=$(cpu_ticks "$pomvane")
hz=$(getconf CLK_TCK)

echo "launch to icon and hidden window: $(echo "$ready - $start" | bc -l | cut -c1-5) s"
echo "resident memory after 10 s idle: Pomvane ${pomvane_rss} KiB, blank window ${blank_rss} KiB" \
     "(ratio $(echo "$pomvane_rss / $blank_rss" | bc -l | cut -c1-4))"
echo "CPU time over 60 s idle: $(echo "($ticks1 - $ticks0) * 1000 / $hz" | bc) ms"
