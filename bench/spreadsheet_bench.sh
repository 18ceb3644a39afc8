#!/usr/bin/env bash
# Times vorlent-cli sheet on spreadsheet files of a generated class (the
# class of sheet_bench.sh: a name and five whole scores a row, one score in a
# hundred 欠) as .xlsx (tsv_to_xlsx) and .ods (tsv_to_ods.py): opening them
# (read, class sheet, TSV to /dev/null) and saving the sheet as .xlsx from
# the TSV. Median wall and user time and peak memory of five runs. Then the
# same files opened in the running windows (bench_sheet_window_open): median
# wall time of five opens, peak memory of that process.
#   bench/spreadsheet_bench.sh [BUILD_DIR]     (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
cli=$build/src/cli/vorlent-cli
# As installed: the import runs in the import program.
export VORLENT_IMPORT_PROGRAM=$PWD/$build/src/spreadsheet/vorlent-import
gen=$build/bench/make_bench_data
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
runs=5

source bench/measure.sh

mib() { awk -v b="$(stat -c %s "$1")" 'BEGIN { printf "%.1f", b / 1048576 }'; }

echo "| rows | step | file (MiB) | median wall (s) | median user (s) | peak memory (MiB) |"
echo "|---|---|---|---|---|---|"
for n in 10000 100000; do
    "$gen" sheet "$n" > "$work/class.tsv"
    "$build/bench/tsv_to_xlsx" "$work/class.xlsx" < "$work/class.tsv"
    python3 bench/tsv_to_ods.py "$work/class.tsv" "$work/class.ods"
    for kind in xlsx ods; do
        read -r wall user peak < <(measure "$cli" sheet "$work/class.$kind")
        echo "| $n | open .$kind | $(mib "$work/class.$kind") | $wall | $user | $peak |"
    done
    read -r wall user peak < <(measure "$cli" sheet --format xlsx --output "$work/sheet.xlsx" "$work/class.tsv")
    echo "| $n | save .xlsx | $(mib "$work/sheet.xlsx") | $wall | $user | $peak |"
    opener=$build/bench/bench_sheet_window_open
    [ -x "$opener" ] || continue
    for kind in xlsx ods; do
        read -r _ sheet _ main _ peak < <("$opener" "$work/class.$kind" 2> /dev/null)
        echo "| $n | 成績表 window: open .$kind | $(mib "$work/class.$kind") | $sheet | | $peak |"
        echo "| $n | main window: open .$kind | $(mib "$work/class.$kind") | $main | | $peak |"
    done
done
