#!/usr/bin/env bash
# Pomvane's footprint under Wine: program size and imports, time from launch to the icon, idle
# memory (RSS, PSS and the private pages after 10 s) next to a blank Win32 window program under
# the same Wine, and CPU time over 60 s idle.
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

# RSS, PSS and the private pages (USS) in KiB. PSS splits the pages shared with every other
# process that maps them, Wine's libraries in other prefixes included, so it moves with what
# else runs on the machine; the private pages do not.
memory_kb() {
  awk '$1 == "Rss:" {r = $2} $1 == "Pss:" {p = $2} $1 ~ /^Private_(Clean|Dirty):$/ {u += $2}
       END {print r, p, u}' "/proc/$1/smaps_rollup"
}
# Other processes on the machine that map Wine's ntdll, which the measured one shares pages with.
wine_sharers() {
  local n=0 other
  for other in /proc/[0-9]*; do
    [ "${other#/proc/}" = "$1" ] && continue
    grep -qs 'ntdll' "$other/maps" && n=$((n + 1))
  done
  echo "$n"
}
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
# Starts a program, waits $idle seconds, prints "RSS PSS USS" in KiB and the count of other
# processes sharing Wine's pages, and ends it.
alone() {
  local exe=$1 name launcher pid memory sharers
  name=$(basename "$exe")
  wine "$exe" </dev/null >/dev/null 2>&1 &
  launcher=$!
  pid=$(windows_pid "$name")
  [ "$name" = Pomvane.exe ] && wine "$driver" wait-state hidden 60 </dev/null >/dev/null 2>&1
  sleep "$idle"
  memory=$(memory_kb "$pid")
  sharers=$(wine_sharers "$pid")
  if [ "$name" = Pomvane.exe ]; then
    wine "$driver" close </dev/null >/dev/null 2>&1 || kill "$pid"
  else
    kill "$pid"
  fi
  wait "$launcher" 2>/dev/null || true
  echo "$memory $sharers"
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
echo "| each alone, idle after $idle s, KiB each round | RSS | PSS | private (USS) | other Wine processes meanwhile |"
echo "|---|---|---|---|---|"
p_rss=() p_pss=() p_uss=() p_n=() b_rss=() b_pss=() b_uss=() b_n=()
for _ in $(seq "$rounds"); do
  rm -rf "$data"
  read -r r p u n < <(alone "$exe"); p_rss+=("$r"); p_pss+=("$p"); p_uss+=("$u"); p_n+=("$n")
  read -r r p u n < <(alone "$blank_exe"); b_rss+=("$r"); b_pss+=("$p"); b_uss+=("$u"); b_n+=("$n")
done
echo "| Pomvane.exe | ${p_rss[*]} | ${p_pss[*]} | ${p_uss[*]} | ${p_n[*]} |"
echo "| blank_window.exe | ${b_rss[*]} | ${b_pss[*]} | ${b_uss[*]} | ${b_n[*]} |"
median() { printf '%s\n' "$@" | sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }
compare() {  # name, then Pomvane's values and the blank window's, as two quoted lists
  local a b
  a=$(median $2) b=$(median $3)
  echo "$1 $(echo "scale=1; $a / 1024" | bc) MiB against $(echo "scale=1; $b / 1024" | bc) MiB ($(echo "scale=2; $a / $b" | bc)x)"
}
echo
echo "medians, Pomvane.exe against blank_window.exe: $(compare RSS "${p_rss[*]}" "${b_rss[*]}");" \
     "$(compare PSS "${p_pss[*]}" "${b_pss[*]}"); $(compare USS "${p_uss[*]}" "${b_uss[*]}")"
