#!/usr/bin/env bash
# Feeds vorlent-cli large and hostile input and records, for each case, the
# exit code, the wall time and the peak memory (from /usr/bin/time -v) in the
# section "Hostile input" of bench/RESULTS.md. Every case must end with a
# clear message or a correct result: no crash, no hang (each run is stopped
# after 600 s) and memory in proportion to the input.
#   bench/hostile_input.sh [path/to/vorlent-cli]
set -euo pipefail
cd "$(dirname "$0")/.."

cli="${1:-build/src/cli/vorlent-cli}"
if [ ! -x "$cli" ]; then
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
  cmake --build build -j"$(nproc)" --target vorlent-cli > /dev/null
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# --- inputs -----------------------------------------------------------------
digits() { head -c "$1" /dev/zero | tr '\0' "$2"; }

awk 'BEGIN { for (i = 0; i < 1000000; i++) print i % 5 + 1 }' > "$work/million_values.txt"
awk 'BEGIN { for (i = 0; i < 1000000; i++) { x = i % 5 + 1; print x "," 2 * x + 1 } }' > "$work/million_pairs.txt"
{ printf '45\n60\n0.'; digits 100000 3; printf '\n72\n38\n85\n'; } > "$work/long_fraction_values.txt"
{ printf '45\n60\n'; digits 100000 9; printf '\n72\n'; } > "$work/long_integer_values.txt"
{ printf '2,3\n4,5\n0.'; digits 100000 3; printf ',4\n8,9\n10,8\n'; } > "$work/long_fraction_pairs.txt"
{ printf '2,3\n4,5\n6,'; digits 100000 9; printf '\n8,9\n'; } > "$work/long_integer_pairs.txt"
for i in $(seq 1000); do head -c 64 /dev/zero; printf '\n'; done > "$work/nul_lines.txt"
printf '45\n6\0000\n72\n' > "$work/nul_in_value.txt"
printf '45\n\xff\xfe60\n\xc3\x28\n\x80\x80\n' > "$work/invalid_utf8.txt"
printf '2,3\n\xed\xa0\x80,4\n6,\xf8\x88\x80\x80\x80\n' > "$work/invalid_utf8_pairs.txt"
printf '45\r60\r72\r38\r85\r' > "$work/cr_only_values.txt"
printf '2,3\r4,5\r6,4\r8,9\r10,8\r' > "$work/cr_only_pairs.txt"
# 50 MB: 5,242,880 lines of ten bytes, and as many pairs of ten bytes.
awk 'BEGIN { for (i = 0; i < 5242880; i++) printf "%09.3f\n", (i * 7919) % 1000000 / 1000 }' > "$work/fifty_mb_values.txt"
awk 'BEGIN { for (i = 0; i < 5242880; i++) printf "%04d,%04d\n", i % 9973, (i * 31) % 9967 }' > "$work/fifty_mb_pairs.txt"

# --- runs -------------------------------------------------------------------
rows=()
faults=0

# run NAME COMMAND FILE EXPECTED_EXIT CHECK: runs the command, then CHECK (a
# shell test on $out / $err) must hold.
run() {
  local name=$1 command=$2 file=$3 expected=$4 check=$5
  out="$work/out" err="$work/err"
  local stats="$work/time"
  local status=0
  /usr/bin/time -v -o "$stats" timeout 600 "$cli" "$command" "$file" > "$out" 2> "$err" || status=$?
  local wall rss size verdict
  wall=$(sed -n 's/.*Elapsed (wall clock) time (h:mm:ss or m:ss): //p' "$stats")
  rss=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$stats")
  size=$(stat -c %s "$file")
  if [ "$status" -eq "$expected" ] && eval "$check"; then verdict=ok; else verdict="FAULT"; faults=$((faults + 1)); fi
  rows+=("| $name | $command | $(numfmt --to=iec "$size") | $status (expected $expected) | $wall | $((rss / 1024)) MB | $verdict |")
  printf '%-44s exit %-3s %9s %6s MB  %s\n' "$name" "$status" "$wall" "$((rss / 1024))" "$verdict"
}

check_message=$'使えるのは半角の1～9までと小数点「.」だけです。どこかの行が空白とかいうことがありませんか？確認して下さい。また、値は２つ以上入力して下さい。'
pair_content=$'どこかの行に小数・或いは整数ではないものが含まれていませんか？確認して下さい。またはカンマが抜けていませんか？必ず値は２つ以上入力して下さい。'
long_integer_error="'$(digits 100000 9)' は浮動小数点数ではありません."
million_summary=$'------------------\n　　総計：3000000\n　標本数：1000000\n　　平均：3\n　　変動：2000000\n　　分散：2\n標準偏差：1.41'

run "10^6 lines" deviation "$work/million_values.txt" 0 \
  '[ "$(head -1 "$out")" = "5（64.14）" ] && [ "$(tail -7 "$out")" = "$million_summary" ] && [ "$(wc -l < "$out")" -eq 1000007 ]'
run "10^6 pairs" pairs "$work/million_pairs.txt" 0 \
  'grep -qx "　標本数：1000000" "$out" && grep -qx "相関係数：1" "$out" && [ "$(tail -1 "$out")" = " y= 2x + 1" ]'
run "100,000-digit fraction among values" deviation "$work/long_fraction_values.txt" 0 \
  'grep -q "^0.333333333333333（" "$out" && [ "$(wc -l < "$out")" -eq 13 ]'
run "100,000-digit integer among values" deviation "$work/long_integer_values.txt" 1 \
  '[ ! -s "$out" ] && [ "$(cat "$err")" = "$long_integer_error" ]'
run "100,000-digit fraction among pairs" pairs "$work/long_fraction_pairs.txt" 0 \
  'grep -qx "　総計値：24.33" "$out" && [ "$(wc -l < "$out")" -eq 21 ]'
run "100,000-digit integer among pairs" pairs "$work/long_integer_pairs.txt" 1 \
  '[ ! -s "$out" ] && [ "$(cat "$err")" = "$long_integer_error" ]'
run "1,000 lines of 64 NUL bytes" deviation "$work/nul_lines.txt" 2 '[ ! -s "$out" ] && [ "$(cat "$err")" = "$check_message" ]'
run "1,000 lines of 64 NUL bytes" pairs "$work/nul_lines.txt" 2 '[ ! -s "$out" ] && grep -qx "$pair_content" "$err"'
run "NUL inside a value" deviation "$work/nul_in_value.txt" 2 '[ ! -s "$out" ] && [ "$(cat "$err")" = "$check_message" ]'
run "invalid UTF-8" deviation "$work/invalid_utf8.txt" 2 '[ ! -s "$out" ] && [ "$(cat "$err")" = "$check_message" ]'
run "invalid UTF-8" pairs "$work/invalid_utf8_pairs.txt" 2 '[ ! -s "$out" ] && [ "$(cat "$err")" = "$pair_content" ]'
run "CR-only line ends (one line)" deviation "$work/cr_only_values.txt" 2 '[ ! -s "$out" ] && [ "$(cat "$err")" = "$check_message" ]'
run "CR-only line ends (one line)" pairs "$work/cr_only_pairs.txt" 2 '[ ! -s "$out" ] && grep -qx "$pair_content" "$err"'
run "50 MB of values" deviation "$work/fifty_mb_values.txt" 0 \
  'grep -qx "　標本数：5242880" "$out" && [ "$(wc -l < "$out")" -eq 5242887 ]'
run "50 MB of pairs" pairs "$work/fifty_mb_pairs.txt" 0 \
  'grep -qx "　標本数：5242880" "$out" && [ "$(wc -l < "$out")" -eq 21 ]'

# --- record -----------------------------------------------------------------
section="$work/section.md"
{
  echo "## Hostile input"
  echo
  echo "\`bench/hostile_input.sh\` runs \`vorlent-cli\` ($(git rev-parse --short HEAD), RelWithDebInfo) on generated"
  echo "inputs; wall time and peak resident memory from \`/usr/bin/time -v\`, each run stopped after 600 s."
  echo "\"ok\" means the expected exit code and output: exit 0 with the correct result, 1 with the"
  echo "conversion error naming the text, 2 with the input check's message. Machine: $(nproc) cores,"
  echo "$(date -u +%Y-%m-%d)."
  echo
  echo "| input | command | size | exit | wall | peak memory | result |"
  echo "|---|---|---|---|---|---|---|"
  printf '%s\n' "${rows[@]}"
  echo
} > "$section"

results=bench/RESULTS.md
[ -f "$results" ] || printf '# Benchmark results\n\n' > "$results"
# Replace the old section (up to the next "## " heading) in place, or append.
awk -v new="$section" '
  /^## Hostile input$/ { skipping = 1; while ((getline line < new) > 0) print line; done = 1; next }
  skipping && /^## / { skipping = 0 }
  !skipping { print }
  END { if (!done) { while ((getline line < new) > 0) print line } }
' "$results" > "$work/results.md"
cp "$work/results.md" "$results"

echo "recorded in $results; faults: $faults"
[ "$faults" -eq 0 ]
