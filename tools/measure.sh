#!/usr/bin/env bash
# Both programs' footprint in one run, each figure beside the smallest tray program of its platform
# and, with BEFORE=<git revision>, beside that revision's programs: memory, launch → icon, first
# show, idle CPU and the Linux reaction (what each means: tools/measure.py).
#
# From the environment: BEFORE (a revision, built in a git worktree of its own under build/before/
# and reused while it stays at that revision), QUICK=1 (a short run while developing: one round,
# 20 s of idle CPU, 10 copies), ROUNDS (3), IDLE_CPU_SECONDS (600), COPIES (60), and
# MEASURE_ARGS for anything else tools/measure.py takes.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
source tools/wine-env.sh
wine_prefix_ready

if [ "${QUICK:-0}" = 1 ]; then
  rounds=${ROUNDS:-1} idle_cpu=${IDLE_CPU_SECONDS:-20} copies=${COPIES:-10}
else
  rounds=${ROUNDS:-3} idle_cpu=${IDLE_CPU_SECONDS:-600} copies=${COPIES:-60}
fi

build() {  # source folder, then the linux targets, then the mingw targets
  local src=$1 linux=$2 mingw=$3
  # The Windows program's PCRE2 is this tree's, built once (tools/pcre2-mingw.sh).
  (cd "$src" && cmake --preset linux >/dev/null &&
    nice -n 10 cmake --build --preset linux --target $linux >/dev/null &&
    cmake --preset mingw -DPOMVANE_PCRE2_MINGW="$root/build/pcre2-mingw" >/dev/null &&
    nice -n 10 cmake --build --preset mingw --target $mingw >/dev/null)
}
build . "pomvane minimal_tray" "Pomvane blank_window"
args=(--native build/linux/pomvane --minimal-tray build/linux/minimal_tray
      --exe build/mingw/Pomvane.exe --blank-window build/mingw/blank_window.exe)

if [ -n "${BEFORE:-}" ]; then
  revision=$(git rev-parse --verify "$BEFORE^{commit}")
  before=build/before
  git worktree prune
  if [ ! -e "$before/src/.git" ]; then
    mkdir -p "$before"
    git worktree add --detach "$before/src" "$revision" >/dev/null
  elif [ "$(git -C "$before/src" rev-parse HEAD)" != "$revision" ]; then
    git -C "$before/src" checkout --detach --quiet "$revision"
  fi
  echo "measure: building $BEFORE ($revision) in $before/src" >&2
  build "$before/src" pomvane Pomvane
  # A Wine prefix of its own: one instance runs per prefix, and all programs idle at once for
  # the CPU figure. Copied once from this tree's, so both run under the same settings.
  if [ ! -d "$before/wineprefix" ]; then
    wineserver -w
    cp -a "$WINEPREFIX" "$before/wineprefix.part"
    mv "$before/wineprefix.part" "$before/wineprefix"
  fi
  args+=(--before-native "$before/src/build/linux/pomvane"
         --before-exe "$before/src/build/mingw/Pomvane.exe"
         --before-prefix "$root/$before/wineprefix")
fi

echo "# make measure: after $(git describe --always --dirty)${BEFORE:+, before $BEFORE}"
echo
echo "Pomvane.exe: $(stat -c %s build/mingw/Pomvane.exe) bytes; imports: $(
  x86_64-w64-mingw32-objdump -p build/mingw/Pomvane.exe | sed -n 's/.*DLL Name: //p' | tr '\n' ' ')"

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# A runtime folder of the run's own: a Pomvane the user runs holds its instance lock in the
# session's.
export XDG_RUNTIME_DIR="$tmp/run"
mkdir -m 700 "$XDG_RUNTIME_DIR"
python3 tools/measure.py "${args[@]}" --rounds "$rounds" --idle-cpu "$idle_cpu" \
  --copies "$copies" ${MEASURE_ARGS:-}
