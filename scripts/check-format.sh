#!/usr/bin/env bash
# Fails when a C++ file of the repository differs from what .clang-format makes of it.
# With --fix, rewrites the files in place instead.
set -euo pipefail
cd "$(dirname "$0")/.."

mapfile -t files < <(git ls-files --cached --others --exclude-standard '*.cpp' '*.h' 2>/dev/null || find src tests bench fuzz -name '*.cpp' -o -name '*.h')
if [ "${1:-}" = "--fix" ]; then
  clang-format -i "${files[@]}"
  exit 0
fi
if ! clang-format --dry-run --Werror "${files[@]}" 2> format-errors.txt; then
  grep -E '^[^ ].*: (error|warning):' format-errors.txt | cut -d: -f1 | sort -u | sed 's/^/not formatted: /' >&2
  rm -f format-errors.txt
  echo "check-format: run scripts/check-format.sh --fix" >&2
  exit 1
fi
rm -f format-errors.txt
