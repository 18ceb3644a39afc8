#!/usr/bin/env bash
# Times vorlent-cli sheet on spreadsheet files of a generated class (the
# class of sheet_bench.sh: a name and five whole scores a row, one score in a
# hundred 欠) as .xlsx (tsv_to_xlsx) and .ods (tsv_to_ods.py): opening them
# (read, class sheet, TSV to /dev/null) and saving the sheet as .xlsx from
# the TSV. Median wall and user time and peak memory of five runs. Then the
# same files opened in the running windows (bench_sheet_window_open): median
# wall time of five opens, peak memory of that process.
# Then big workbooks beside pandas: a class of 10^5 rows as .xlsx and .ods
# made by LibreOffice from its TSV (by tsv_to_xlsx and tsv_to_ods.py where
# LibreOffice is not installed), read by vorlent-cli sheet and by pandas'
# read_excel (openpyxl, odf); the class sheet of 3 * 10^5 rows written by
# vorlent-cli sheet --format xlsx (and as TSV) and by pandas' to_excel
# (openpyxl). vorlent-cli: median of five runs; pandas, which takes minutes:
# one run. Wall and user time and peak memory of the whole process.
#   bench/spreadsheet_bench.sh [BUILD_DIR] [all|pandas]   (default: build all)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
part=${2:-all}
source bench/build_targets.sh
build_targets vorlent-cli vorlent-import make_bench_data tsv_to_xlsx bench_sheet_window_open
cli=$build/src/cli/vorlent-cli
# As installed: the import runs in the import program.
export VORLENT_IMPORT_PROGRAM=$PWD/$build/src/spreadsheet/vorlent-import
gen=$build/bench/make_bench_data
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
runs=5

source bench/measure.sh

mib() { awk -v b="$(stat -c %s "$1")" 'BEGIN { printf "%.1f", b / 1048576 }'; }

own_files_and_windows() {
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
}

# TSV $1 as $2 (xlsx or ods) in $work/lo.$2; prints who made it.
office_file() {
    if command -v soffice > /dev/null; then
        cp "$1" "$work/lo.tsv"
        # Tab-separated, double quotes, UTF-8, from the first line.
        soffice -env:UserInstallation="file://$work/profile" --headless --infilter=CSV:9,34,76,1 \
            --convert-to "$2" --outdir "$work" "$work/lo.tsv" > /dev/null 2>&1
        echo LibreOffice
    elif [ "$2" = xlsx ]; then
        "$build/bench/tsv_to_xlsx" "$work/lo.xlsx" < "$1"
        echo tsv_to_xlsx
    else
        python3 bench/tsv_to_ods.py "$1" "$work/lo.ods"
        echo tsv_to_ods.py
    fi
}

beside_pandas() {
    local pandas=/usr/bin/python3
    echo "| step | file (MiB) | program | wall (s) | user (s) | peak memory (MiB) |"
    echo "|---|---|---|---|---|---|"
    "$gen" sheet 100000 > "$work/class.tsv"
    for kind in xlsx ods; do
        local maker engine
        maker=$(office_file "$work/class.tsv" "$kind")
        engine=$([ "$kind" = xlsx ] && echo openpyxl || echo odf)
        read -r wall user peak < <(measure "$cli" sheet "$work/lo.$kind")
        echo "| read 10^5 rows, .$kind by $maker | $(mib "$work/lo.$kind") | vorlent-cli sheet | $wall | $user | $peak |"
        read -r wall user peak < <(runs=1 measure "$pandas" bench/pandas_excel.py read "$work/lo.$kind" "$engine")
        echo "| read 10^5 rows, .$kind by $maker | $(mib "$work/lo.$kind") | pandas read_excel ($engine) | $wall | $user | $peak |"
    done
    "$gen" sheet 300000 > "$work/class.tsv"
    "$cli" sheet --output "$work/sheet.tsv" "$work/class.tsv" 2> /dev/null
    read -r wall user peak < <(measure "$cli" sheet --output "$work/sheet.tsv" "$work/class.tsv")
    echo "| class sheet of 3 * 10^5 rows as TSV | $(mib "$work/sheet.tsv") | vorlent-cli sheet | $wall | $user | $peak |"
    read -r wall user peak < <(measure "$cli" sheet --format xlsx --output "$work/sheet.xlsx" "$work/class.tsv")
    echo "| class sheet of 3 * 10^5 rows as .xlsx | $(mib "$work/sheet.xlsx") | vorlent-cli sheet --format xlsx | $wall | $user | $peak |"
    read -r wall user peak < <(runs=1 measure "$pandas" bench/pandas_excel.py write "$work/sheet.tsv" "$work/pandas.xlsx")
    echo "| the same table as .xlsx | $(mib "$work/pandas.xlsx") | pandas to_excel (openpyxl; its TSV read included) | $wall | $user | $peak |"
}

[ "$part" = pandas ] || own_files_and_windows
[ "$part" = all ] && echo
beside_pandas
