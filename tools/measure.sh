#!/usr/bin/env bash
# Pomvane's footprint under Wine: program size and imports, time from launch to the icon, idle
# memory (RSS and PSS after 10 s) next to a blank Win32 window program under the same Wine, and
# CPU time over 60 s idle.
#
# Each program's memory is taken while it runs alone: the two take turns, ROUNDS times (3).
# From the environment: ROUNDS=3, IDLE=10 (seconds before memory is read), CPU_SECONDS=60 (0: skip).
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/wine-env.sh
wine_prefix_ready
cmake --preset mingw >/dev/null
cmake --build --preset mingw --target Pomvane pomvane_driver blank_window >/dev/null
rounds=${ROUNDS:-3}
idle=${IDLE:-10}
cpu_seconds=${CPU_SECONDS:-60}

tmp=$(mktemp -d)
# A runtime folder of the run's own, as the Linux program's measurements have.
export XDG_RUNTIME_DIR="$tmp/run"
mkdir -m 700 "$XDG_RUNTIME_DIR"
pids=()
cleanup() {
  trap - EXIT INT TERM
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  xvfb_stop
  rm -rf "$tmp"
}
trap cleanup EXIT INT TERM
xvfb_start

exe=build/mingw/Pomvane.exe
blank_exe=build/mingw/blank_window.exe
driver=build/mingw/e2e/pomvane_driver.exe
data="$WINEPREFIX/drive_c/users/$(id -un)/AppData/Roaming/Ardel Project"
echo "Pomvane.exe: $(stat -c %s "$exe") bytes; imports: $(x86_64-w64-mingw32-objdump -p "$exe" |
  sed -n 's/.*DLL Name: //p' | tr '\n' ' ')"

memory_kb() { awk -v key="$2:" '$1 == key {print $2}' "/proc/$1/smaps_rollup"; }
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
# The Linux process that runs the named Windows program in this Wine prefix (other prefixes may
# run programs of the same name).
windows_pid() {
  local name=$1 pid
  for _ in $(seq 100); do
    for pid in $(pgrep -f "$name" || true); do
      if tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qxF "WINEPREFIX=$WINEPREFIX"; then
        echo "$pid"
        return
      fi
    done
    sleep 0.1
  done
  echo "measure: $name did not start" >&2
  return 1
}
# Starts a program, waits $idle seconds, prints "RSS PSS" in KiB, and ends it.
alone() {
  local exe=$1 name launcher pid rss pss
  name=$(basename "$exe")
  wine "$exe" </dev/null >/dev/null 2>&1 &
  launcher=$!
  pid=$(windows_pid "$name")
  [ "$name" = Pomvane.exe ] && wine "$driver" wait-state hidden 60 </dev/null >/dev/null 2>&1
  sleep "$idle"
  rss=$(memory_kb "$pid" Rss)
  pss=$(memory_kb "$pid" Pss)
  if [ "$name" = Pomvane.exe ]; then
    wine "$driver" close </dev/null >/dev/null 2>&1 || kill "$pid"
  else
    kill "$pid"
  fi
  wait "$launcher" 2>/dev/null || true
  echo "$rss $pss"
}

rm -rf "$data"
start=$(date +%s.%N)
wine "$exe" </dev/null >/dev/null 2>&1 &
pids+=($!)
wine "$driver" wait-state hidden 60 </dev/null >/dev/null 2>&1
ready=$(date +%s.%N)
echo "launch to icon and hidden window: $(echo "$ready - $start" | bc -l | cut -c1-5) s"
if [ "$cpu_seconds" -gt 0 ]; then
  pomvane=$(windows_pid Pomvane.exe)
  sleep 2
  ticks0=$(cpu_ticks "$pomvane")
  sleep "$cpu_seconds"
  ticks1=$(cpu_ticks "$pomvane")
  echo "CPU time over $cpu_seconds s idle: $(echo "($ticks1 - $ticks0) * 1000 / $(getconf CLK_TCK)" | bc) ms"
fi
wine "$driver" close </dev/null >/dev/null 2>&1 || true
wait "${pids[-1]}" 2>/dev/null || true

echo
echo "| each alone, idle after $idle s | RSS (KiB), each round | PSS (KiB), each round |"
echo "|---|---|---|"
p_rss=() p_pss=() b_rss=() b_pss=()
for _ in $(seq "$rounds"); do
  rm -rf "$data"
  read -r r p < <(alone "$exe"); p_rss+=("$r"); p_pss+=("$p")
  read -r r p < <(alone "$blank_exe"); b_rss+=("$r"); b_pss+=("$p")
done
echo "| Pomvane.exe | ${p_rss[*]} | ${p_pss[*]} |"
echo "| blank_window.exe | ${b_rss[*]} | ${b_pss[*]} |"
median() { printf '%s\n' "$@" | sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }
pr=$(median "${p_rss[@]}") pp=$(median "${p_pss[@]}") br=$(median "${b_rss[@]}") bp=$(median "${b_pss[@]}")
echo
echo "medians: Pomvane RSS $(echo "scale=1; $pr / 1024" | bc) MiB, PSS $(echo "scale=1; $pp / 1024" | bc) MiB;" \
     "blank window RSS $(echo "scale=1; $br / 1024" | bc) MiB, PSS $(echo "scale=1; $bp / 1024" | bc) MiB;" \
     "ratio RSS $(echo "scale=2; $pr / $br" | bc), PSS $(echo "scale=2; $pp / $bp" | bc)"
