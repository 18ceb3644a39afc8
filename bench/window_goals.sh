#!/usr/bin/env bash
# The window goals in one run, under an X server (Xvfb), with the inputs
# generated here:
#   the chart of 10^6 pairs, from the click to the painted chart window
#     (bench_chart_command);
#   a paste of 10^6 pairs copied by another program (xclip), until the box is
#     painted (bench_input_box);
#   `vorlent FILE` with 10^6 lines, from the start of the process to the
#     answering window, median of 5 starts (bench_file_at_start);
#   the 成績表 window opening a 10^5-row .xlsx and .ods against
#     `vorlent-cli sheet` on the same file (median of 5 each), and the
#     longest gap of its event loop during one open (bench_workbook_open_gap).
#   bench/window_goals.sh [BUILD_DIR]     (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
source bench/build_targets.sh
build_targets vorlent-cli vorlent-import make_bench_data tsv_to_xlsx bench_chart_command bench_input_box \
    bench_file_at_start bench_sheet_window_open bench_workbook_open_gap
export VORLENT_IMPORT_PROGRAM=$PWD/$build/src/spreadsheet/vorlent-import
gen=$build/bench/make_bench_data
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
runs=5
source bench/measure.sh

on_x() { xvfb-run -a -s "-screen 0 1280x1024x24" env QT_QPA_PLATFORM=xcb "$@" 2> /dev/null; }
median() { sort -n | sed -n "$(( (runs + 1) / 2 ))p"; }

"$gen" pairs 1000000 > "$work/pairs.txt"
"$gen" sheet 100000 > "$work/class.tsv"
"$build/bench/tsv_to_xlsx" "$work/class.xlsx" < "$work/class.tsv"
python3 bench/tsv_to_ods.py "$work/class.tsv" "$work/class.ods"

echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "| goal | figure |"
echo "|---|---|"
chart=$(on_x "$build/bench/bench_chart_command" 1000000 | awk '/new data after/ { print $6 }')
echo "| chart window, 10^6 pairs, click to painted (≤ 0.5 s) | ${chart} s |"
paste=$(on_x "$build/bench/bench_input_box" 1000000 | awk '/paste copied by another/ { print $6 }')
echo "| paste of 10^6 pairs copied by another program (≤ 0.5 s) | ${paste:-not measured (no xclip)} s |"
start=$(for _ in $(seq $runs); do on_x "$build/bench/bench_file_at_start" "$work/pairs.txt" | awk '{ print $5 }'; done | median)
echo "| \`vorlent FILE\`, 10^6 lines, start to answering window (≤ 1 s) | ${start} s |"
for kind in xlsx ods; do
    read -r cli _ _ < <(measure "$build/src/cli/vorlent-cli" sheet "$work/class.$kind")
    read -r _ window _ < <(QT_QPA_PLATFORM=offscreen "$build/bench/bench_sheet_window_open" "$work/class.$kind" 2> /dev/null)
    gap=$(on_x "$build/bench/bench_workbook_open_gap" "$work/class.$kind" | sed -E 's/.*sheet [0-9.]+ s gap ([0-9]+) ms \(cpu ([0-9]+) ms\).*/\1 ms (CPU \2 ms)/')
    ratio=$(awk -v w="$window" -v c="$cli" 'BEGIN { printf "%.2f", w / c }')
    echo "| 成績表 window, 10^5-row .$kind: window / \`vorlent-cli sheet\` (≤ 1.2), longest gap (≤ 100 ms) | $window s / $cli s = $ratio; gap $gap |"
done
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
