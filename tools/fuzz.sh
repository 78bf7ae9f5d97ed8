#!/usr/bin/env bash
# Fuzzes the store: each target runs FUZZ_RUNS executions (10 million by default), one target
# after another at the lowest priority, so a shared machine keeps its other cores; each starts
# from the kept corpus in fuzz/corpus/<target>/. Afterwards the kept corpus is minimised again
# (-merge=1) from everything the run found. An input that fails is saved in
# fuzz/crashes/<target>/, to be committed with its fix; `make test` replays it.
# FUZZ_TARGETS picks targets (default: all), e.g. FUZZ_TARGETS="settings" FUZZ_RUNS=100000;
# FUZZ_MAX_TIME (seconds) ends each target's run earlier if the executions take longer.
# FUZZ_MAX_LEN (bytes, 1024 by default) bounds the inputs; a large bound, say 262144, fuzzes
# large files too, and then tries long inputs from the start instead of growing them slowly.
set -euo pipefail
cd "$(dirname "$0")/.."

runs=${FUZZ_RUNS:-10000000}
limits=(-runs="$runs")
[ -n "${FUZZ_MAX_TIME:-}" ] && limits+=(-max_total_time="$FUZZ_MAX_TIME")
max_len=${FUZZ_MAX_LEN:-1024}
limits+=(-max_len="$max_len")
[ "$max_len" -gt 1024 ] && limits+=(-len_control=0)
# The merge reads every input whole: a bound below the kept corpus's largest file would cut it.
merge_len=1048576
command -v clang++ >/dev/null || { echo "fuzz: clang++ is missing (Debian: clang, libclang-rt-14-dev)" >&2; exit 1; }
cmake --preset fuzz >/dev/null
nice -n 10 cmake --build --preset fuzz -j2

mapfile -t all < <(cd fuzz && ls ./*_fuzz.cpp | sed 's|^\./||; s|_fuzz\.cpp$||')
read -r -a targets <<<"${FUZZ_TARGETS:-${all[*]}}"

out=build/fuzz/runs
mkdir -p "$out"
fuzz_one() {
  local t=$1 work="$out/$1/work"
  mkdir -p "$work" "fuzz/corpus/$t" "fuzz/crashes/$t"
  cp -rn "fuzz/corpus/$t/." "$work/"
  local status=0
  nice -n 19 "build/fuzz/fuzz_$t" "${limits[@]}" -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="fuzz/crashes/$t/" "$work" >"$out/$t.log" 2>&1 ||
    status=$?
  # Minimise: the smallest set of inputs that keeps every feature the work corpus reached.
  local kept="$out/$t/kept"
  rm -rf "$kept" && mkdir -p "$kept"
  nice -n 19 "build/fuzz/fuzz_$t" -merge=1 -max_len="$merge_len" "$kept" "fuzz/corpus/$t" "$work" \
    >"$out/$t.merge.log" 2>&1
  rm -f "fuzz/corpus/$t"/* && cp "$kept"/* "fuzz/corpus/$t/" 2>/dev/null || true
  return $status
}

failed=0
for t in "${targets[@]}"; do
  if fuzz_one "$t"; then result=ok; else result=FAILED; failed=1; fi
  final=$(grep -E '^#[0-9]+[[:space:]]+DONE' "$out/$t.log" | tail -1 || true)
  echo "fuzz $t: $result; ${final:-no final line}; corpus $(ls "fuzz/corpus/$t" | wc -l) files;" \
    "crashes kept $(ls "fuzz/crashes/$t" | wc -l)"
  if [ "$result" != ok ]; then
    grep -E 'ERROR|broken:|SUMMARY|Test unit written' "$out/$t.log" | head -5 || true
  fi
done
exit $failed
