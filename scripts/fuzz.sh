#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang (AddressSanitizer and
# UndefinedBehaviorSanitizer) in build-fuzz and runs each for SECONDS
# (default 60), starting from the committed seeds in fuzz/corpus/<target>.
# New inputs go to build-fuzz/corpus/<target>, findings to
# build-fuzz/findings/<target>. Prints executions per target; exits 1 when a
# target found something. Not part of test.sh.
#   scripts/fuzz.sh          # 60 s per target
#   scripts/fuzz.sh 120      # 120 s per target
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-60}"
build=build-fuzz
targets=(parse_number number_text extended data_lines deviation pairs text_fast_path table_text class_sheet tidy_data tidy_command chart_view distribution_command text_decoding spreadsheet book_wire archive_check inline_strings ods_percent_cells)

cmake -S fuzz -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build "$build" -j"$(nproc)" > /dev/null

found=0
printf '%-14s %12s %10s %8s  %s\n' target executions exec/s corpus result
for target in "${targets[@]}"; do
  corpus="$build/corpus/$target"
  findings="$build/findings/$target"
  log="$build/logs/$target.log"
  mkdir -p "$corpus" "$findings" "$(dirname "$log")"
  status=0
  # A spreadsheet file is a zip archive; even a small one is a few kilobytes.
  max_len=4096
  [ "$target" = spreadsheet ] || [ "$target" = archive_check ] && max_len=65536
  "$build/fuzz_$target" "$corpus" "fuzz/corpus/$target" \
    -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len="$max_len" \
    -artifact_prefix="$findings/" -print_final_stats=1 > "$log" 2>&1 || status=$?
  runs=$(grep -oP 'stat::number_of_executed_units:\s*\K[0-9]+' "$log" || echo '?')
  rate=$(grep -oP 'stat::average_exec_per_sec:\s*\K[0-9]+' "$log" || echo '?')
  units=$(find "$corpus" -type f | wc -l)
  result=clean
  if [ "$status" -ne 0 ]; then
    result="FOUND: $(ls "$findings" | tr '\n' ' ')(see $log)"
    found=1
  fi
  printf '%-14s %12s %10s %8s  %s\n' "$target" "$runs" "$rate" "$units" "$result"
done
exit "$found"
