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
