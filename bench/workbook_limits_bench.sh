#!/usr/bin/env bash
# What reading a workbook costs, against the same cells as CSV, and what the
# workbooks cost that ask for far more than their cells need. Inputs are made
# by bench/make_limit_workbooks.py (Python's zipfile, and openpyxl for the
# class) in a scratch folder under /tmp, removed at the end.
#   bench/workbook_limits_bench.sh [BUILD_DIR]     (default: build)
# BEFORE_IMPORT=PATH runs the hostile workbooks with another import program
# too (one built from an earlier commit), for a before/after table.
# Prints markdown tables for bench/RESULTS.md; GNU time's wall and user
# time and peak resident memory (of vorlent-cli or its import program,
# whichever is larger).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
cli=$PWD/$build/src/cli/vorlent-cli
import=$PWD/$build/src/spreadsheet/vorlent-import
export VORLENT_IMPORT_PROGRAM=$import
py=python3
[ -x /usr/bin/python3 ] && py=/usr/bin/python3  # Debian's, whose openpyxl comes from its packages
work=$(mktemp -d /tmp/vorlent-limits.XXXXXX)
trap 'rm -rf "$work"' EXIT

# time_run COMMAND ARGS…: one run, "exit wall user peak_mib" (output to /dev/null).
time_run() {
    local status=0
    /usr/bin/time -f '%e %U %M' -o "$work/time" timeout 600 "$@" > /dev/null 2> "$work/err" || status=$?
    read -r wall user kb < <(tail -1 "$work/time")
    echo "$status $wall $user $((kb / 1024))"
}
size() { numfmt --to=iec-i --suffix=B "$(stat -c %s "$1")"; }

echo "| workbook | file | import program | exit | wall (s) | user (s) | peak (MiB) | message |"
echo "|---|---|---|---|---|---|---|---|"
"$py" bench/make_limit_workbooks.py padded "$work/padded.xlsx" 1000
"$py" bench/make_limit_workbooks.py nested "$work/nested.xlsx" 20000000
for name in padded nested; do
    file=$work/$name.xlsx
    for program in ${BEFORE_IMPORT:+"$BEFORE_IMPORT"} "$import"; do
        label=now; [ "$program" = "$import" ] || label=before
        read -r status wall user peak < <(VORLENT_IMPORT_PROGRAM=$program time_run "$cli" sheet "$file")
        message=$(head -c 200 "$work/err" | head -1 | sed "s|$work/||")
        echo "| $name | $(size "$file") | $label | $status | $wall | $user | $peak | $message |"
    done
done

# The class (a name and five whole scores a row) as a workbook by openpyxl
# and as CSV: the same cells. The import program alone as well, for its
# share of the peak.
echo
echo "| rows | input | file | wall (s) | user (s) | peak (MiB) | import program alone: wall (s) / peak (MiB) | peak / CSV's |"
echo "|---|---|---|---|---|---|---|---|"
for rows in 100000 300000; do
    "$py" bench/make_limit_workbooks.py class "$work/class.xlsx" "$work/class.csv" "$rows"
    read -r _ cwall cuser cpeak < <(time_run "$cli" sheet "$work/class.csv")
    read -r _ xwall xuser xpeak < <(time_run "$cli" sheet "$work/class.xlsx")
    read -r _ iwall _ ipeak < <(time_run sh -c '"$0" < "$1"' "$import" "$work/class.xlsx")
    echo "| $rows | CSV | $(size "$work/class.csv") | $cwall | $cuser | $cpeak | | 1.00 |"
    echo "| $rows | .xlsx (openpyxl) | $(size "$work/class.xlsx") | $xwall | $xuser | $xpeak | $iwall / $ipeak |" \
        "$(awk -v a="$xpeak" -v b="$cpeak" 'BEGIN { printf "%.2f", a / b }') |"
    unzip -l "$work/class.xlsx" | awk '/xl\/worksheets\/sheet1.xml/ { printf "(worksheet part: %d bytes)\n", $1 }' >&2
done
