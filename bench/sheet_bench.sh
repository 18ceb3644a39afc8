#!/usr/bin/env bash
# Times vorlent-cli sheet end to end on a generated class sheet (a name and
# five whole scores a row, one score in a hundred 欠) and records the median
# wall time, user time and the peak memory (maximum resident set size) of
# five runs, with the program's usual huge-page malloc and without it.
#   bench/sheet_bench.sh [BUILD_DIR]     (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
source bench/build_targets.sh
build_targets vorlent-cli make_bench_data bench_sheet_window_open
cli=$build/src/cli/vorlent-cli
gen=$build/bench/make_bench_data
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
runs=5

source bench/measure.sh

echo "| rows | input (MiB) | malloc | median wall (s) | median user (s) | peak memory (MiB) | peak / input |"
echo "|---|---|---|---|---|---|---|"
for n in 10000 100000 1000000; do
    "$gen" sheet "$n" > "$work/class.tsv"
    bytes=$(stat -c %s "$work/class.tsv")
    mib=$(awk -v b="$bytes" 'BEGIN { printf "%.1f", b / 1048576 }')
    for mode in huge plain; do
        tunables=""; [ "$mode" = plain ] && tunables="glibc.malloc.hugetlb=0"
        if [ -n "$tunables" ]; then
            read -r wall user peak < <(measure env GLIBC_TUNABLES="$tunables" "$cli" sheet "$work/class.tsv")
        else
            read -r wall user peak < <(measure "$cli" sheet "$work/class.tsv")
        fi
        ratio=$(awk -v p="$peak" -v b="$bytes" 'BEGIN { printf "%.2f", p * 1048576 / b }')
        echo "| $n | $mib | $mode | $wall | $user | $peak | $ratio |"
    done
done

# One long line against the same bytes as ordinary rows: a class of three
# rows whose fourth line holds N cells (a score, a score, 欠, …), and a
# table of N / 3 rows of "score,score,欠" (1 MiB and 20 MB). The long line
# should cost about what the rows cost; the ratio columns say how far it is
# from that. User time is given beside the wall time, as the machine may be
# shared; the long line's output is some 3.5 times the rows' (three output
# columns for each of its numbers), and both go to /dev/null.
echo
echo "| cells | input (MiB) | long line: wall (s) / user (s) / peak (MiB) | rows: wall (s) / user (s) / peak (MiB) | user ratio | peak ratio |"
echo "|---|---|---|---|---|---|"
window=$build/bench/bench_sheet_window_open
windows=()
for cells in 333333 6110000; do
    awk -v n="$cells" 'BEGIN {
        srand(1); printf "名前,国語\nA,50\nB,60\n"
        for (i = 0; i < n; i++) printf "%s%s", (i ? "," : ""), (i % 3 ? int(rand() * 101) : "欠")
        printf "\n" }' > "$work/long.csv"
    awk -v n="$cells" 'BEGIN {
        srand(1); printf "名前,国語,数学\n"
        for (i = 0; i < n / 3; i++) printf "%d,%d,欠\n", int(rand() * 101), int(rand() * 101) }' > "$work/rows.csv"
    mib=$(awk -v b="$(stat -c %s "$work/long.csv")" 'BEGIN { printf "%.1f", b / 1048576 }')
    # Its single-number columns have no deviation values: exit status 1.
    read -r lwall luser lpeak < <(runs=3 measure sh -c '"$0" sheet "$1" || true' "$cli" "$work/long.csv")
    read -r rwall ruser rpeak < <(runs=3 measure "$cli" sheet "$work/rows.csv")
    echo "| $cells | $mib | $lwall / $luser / $lpeak | $rwall / $ruser / $rpeak |" \
        "$(awk -v a="$luser" -v b="$ruser" 'BEGIN { printf "%.1f", a / b }') |" \
        "$(awk -v a="$lpeak" -v b="$rpeak" 'BEGIN { printf "%.1f", a / b }') |"
    if [ -x "$window" ]; then
        windows+=("| $cells | $mib | $("$window" "$work/long.csv" sheet 2> /dev/null) | $("$window" "$work/rows.csv" sheet 2> /dev/null) |")
    fi
done

# The same in the class-sheet window: bench_sheet_window_open FILE sheet
# (median of five opens, each kept until the next is shown; peak of the process).
if [ ${#windows[@]} -gt 0 ]; then
    echo
    echo "| cells | input (MiB) | window, long line | window, rows |"
    echo "|---|---|---|---|"
    printf '%s\n' "${windows[@]}"
fi
