#!/usr/bin/env bash
# Times vorlent-cli sheet end to end on a generated class sheet (a name and
# five whole scores a row, one score in a hundred 欠) and records the median
# wall time, user time and the peak memory (maximum resident set size) of
# five runs, with the program's usual huge-page malloc and without it.
#   bench/sheet_bench.sh [BUILD_DIR]     (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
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
# rows whose third line holds N cells (a score, a score, 欠, …), and a
# table of N / 3 rows of "score,score,欠". The long line should cost about
# what the rows cost; the ratio columns say how far it is from that.
echo
echo "| cells | input (MiB) | long line: wall (s) / peak (MiB) | rows: wall (s) / peak (MiB) | wall ratio | peak ratio |"
echo "|---|---|---|---|---|---|"
for cells in 166666 333333; do
    awk -v n="$cells" 'BEGIN {
        srand(1); printf "名前,国語\nA,50\nB,60\n"
        for (i = 0; i < n; i++) printf "%s%s", (i ? "," : ""), (i % 3 ? int(rand() * 101) : "欠")
        printf "\n" }' > "$work/long.csv"
    awk -v n="$cells" 'BEGIN {
        srand(1); printf "名前,国語,数学\n"
        for (i = 0; i < n / 3; i++) printf "%d,%d,欠\n", int(rand() * 101), int(rand() * 101) }' > "$work/rows.csv"
    mib=$(awk -v b="$(stat -c %s "$work/long.csv")" 'BEGIN { printf "%.1f", b / 1048576 }')
    # Its single-number columns have no deviation values: exit status 1.
    read -r lwall _ lpeak < <(measure sh -c '"$0" sheet "$1" || true' "$cli" "$work/long.csv")
    read -r rwall _ rpeak < <(measure "$cli" sheet "$work/rows.csv")
    echo "| $cells | $mib | $lwall / $lpeak | $rwall / $rpeak |" \
        "$(awk -v a="$lwall" -v b="$rwall" 'BEGIN { printf "%.1f", a / b }') |" \
        "$(awk -v a="$lpeak" -v b="$rpeak" 'BEGIN { printf "%.1f", a / b }') |"
done
