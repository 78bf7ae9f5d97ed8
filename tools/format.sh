#!/usr/bin/env bash
# One format for the whole tree. `tools/format.sh` rewrites every C++ file in place;
# `tools/format.sh --check` changes nothing, prints what would change and fails if anything would.
set -euo pipefail
cd "$(dirname "$0")/.."

mapfile -t files < <(git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h')
[ ${#files[@]} -eq 0 ] && exit 0

if [ "${1:-}" != "--check" ]; then
  clang-format -i "${files[@]}"
  exit 0
fi

status=0
for f in "${files[@]}"; do
  [ -f "$f" ] || continue
  if ! clang-format "$f" | diff -u --label "$f" --label "$f (formatted)" "$f" -; then
    status=1
  fi
done
if [ $status -ne 0 ]; then
  echo "format: the files above are not formatted; run 'make format' and commit." >&2
fi
exit $status
