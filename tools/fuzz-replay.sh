#!/usr/bin/env bash
# Replays every kept fuzz input, the minimised corpus and each input that once failed, through
# its fuzz target (sanitizers on, no fuzzing). A few seconds; `make fuzz` is the long run.
set -euo pipefail
cd "$(dirname "$0")/.."

command -v clang++ >/dev/null || { echo "fuzz: clang++ is missing (Debian: clang, libclang-rt-14-dev)" >&2; exit 1; }
cmake --preset fuzz >/dev/null
nice -n 10 cmake --build --preset fuzz -j2 >/dev/null

passed=0
failed=0
for source in fuzz/*_fuzz.cpp; do
  t=$(basename "$source" _fuzz.cpp)
  inputs=()
  for dir in "fuzz/corpus/$t" "fuzz/crashes/$t"; do
    [ -d "$dir" ] && while IFS= read -r f; do inputs+=("$f"); done < <(find "$dir" -type f | sort)
  done
  [ ${#inputs[@]} -eq 0 ] && continue
  log="build/fuzz/replay_$t.log"
  if "build/fuzz/fuzz_$t" -runs=1 "${inputs[@]}" >"$log" 2>&1; then
    passed=$((passed + ${#inputs[@]}))
    continue
  fi
  # Something failed: run each input alone to name every one that fails.
  for f in "${inputs[@]}"; do
    if "build/fuzz/fuzz_$t" "$f" >"$log" 2>&1; then
      passed=$((passed + 1))
    else
      failed=$((failed + 1))
      echo "fuzz replay: $t fails on $f" >&2
      grep -E 'ERROR|broken:|SUMMARY' "$log" | head -3 >&2 || true
    fi
  done
done
echo "fuzz replay: $passed passed, $failed failed"
[ $failed -eq 0 ]
