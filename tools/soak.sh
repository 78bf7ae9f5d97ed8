#!/usr/bin/env bash
# Runs the end-to-end lanes (the Linux program's, then the Windows program's under Wine) N times
# in a row, to find the tests that fail now and then. Prints a line for each failed test with what
# it saw, then a summary; every round's whole output stays in build/soak/.
#
# From the environment:
#   N=10      rounds
#   LOAD=1    keeps every core busy meanwhile with a plain CPU hog, started and ended here
#   POMVANE_BUILD=0   run the programs as they are built
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/wine-env.sh

rounds=${N:-10}
load=${LOAD:-0}
out=build/soak

hogs=()
cleanup() {
  for pid in "${hogs[@]}"; do kill "$pid" 2>/dev/null || true; done
  xvfb_stop
}
trap cleanup EXIT

if [ "${POMVANE_BUILD:-1}" != 0 ]; then
  echo "== building"
  cmake --preset linux >/dev/null
  cmake --build --preset linux --target pomvane pomvane_menu_places >/dev/null
  wine_prefix_ready
  cmake --preset mingw >/dev/null
  cmake --build --preset mingw --target Pomvane pomvane_driver >/dev/null
fi
rm -rf "$out"
mkdir -p "$out"

if [ "$load" = 1 ]; then
  for _ in $(seq "$(nproc)"); do
    (while :; do :; done) &
    hogs+=($!)
  done
  echo "== load: ${#hogs[@]} CPU hogs"
fi
xvfb_start

# What a failed round's log says of each failure: the unittest verdicts, the assertion, and the
# "e2e saw" report each failing test printed; and the tests ctest itself gave up on.
report() {
  local round=$1 lane=$2 log=$3
  sed -E 's/^[0-9]+: //' "$log" | awk -v where="round $round $lane" '
    /^e2e saw / { saw = 1; print where ": " $0; next }
    saw && /^  / { print where ": " $0; next }
    { saw = 0 }
    /^(FAIL|ERROR): / { print where ": " $0 }
    /^(AssertionError|[A-Za-z.]*Error|subprocess\.TimeoutExpired)[:(]/ { print where ":   " $0 }
    /\*\*\*(Timeout|Failed|Exception)/ { print where ": ctest: " $0 }
  '
}

failed_rounds=0
retries=0
for round in $(seq "$rounds"); do
  started=$SECONDS
  verdict=passed
  for lane in native windows; do
    log="$out/round-$round-$lane.log"
    if [ "$lane" = native ]; then
      set +e; ctest --test-dir build/linux -R '^e2e_native$' -V >"$log" 2>&1; status=$?; set -e
    else
      set +e; ctest --test-dir build/mingw -R '^e2e' -V >"$log" 2>&1; status=$?; set -e
    fi
    retries=$((retries + $(grep -cE '^[0-9]+: e2e: ' "$log" || true)))
    if [ "$status" != 0 ]; then
      verdict=failed
      report "$round" "$lane" "$log"
    fi
  done
  [ "$verdict" = failed ] && failed_rounds=$((failed_rounds + 1))
  echo "round $round of $rounds: $verdict in $((SECONDS - started)) s"
done

echo "soak: $((rounds - failed_rounds)) of $rounds rounds passed (load: $([ "$load" = 1 ] && echo "both cores" || echo none)); bridge retries logged: $retries"
if [ "$retries" -gt 0 ]; then
  grep -hE '^[0-9]+: e2e: ' "$out"/*.log | sed -E 's/^[0-9]+: //' | sort | uniq -c | sort -rn | head -20
fi
[ "$failed_rounds" = 0 ]
