#!/usr/bin/env bash
# Times vorlent-cli end to end on generated scores and records the median wall
# time and the peak memory (maximum resident set size) of five runs.
#   bench/cli_bench.sh [BUILD_DIR]     (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
cli=$build/src/cli/vorlent-cli
gen=$build/bench/make_bench_data
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
runs=5

measure() {  # command args… ; prints "median_seconds peak_mb"
    local times=() peak=0
    for _ in $(seq $runs); do
        /usr/bin/time -f '%e %M' -o "$work/time" "$@" > /dev/null
        read -r secs kb < "$work/time"
        times+=("$secs")
        (( kb > peak )) && peak=$kb
    done
    local median
    median=$(printf '%s\n' "${times[@]}" | sort -n | sed -n "$(( (runs + 1) / 2 ))p")
    echo "$median $(( peak / 1024 ))"
}

echo "| command | lines | input | median time (s) | peak memory (MB) |"
echo "|---|---|---|---|---|"
for kind in values pairs; do
    cmd=deviation; [ "$kind" = pairs ] && cmd=pairs
    for n in 10000 100000 1000000; do
        "$gen" "$kind" "$n" > "$work/in.txt"
        size=$(du -h "$work/in.txt" | cut -f1)
        read -r secs mb < <(measure "$cli" "$cmd" --precision 2 "$work/in.txt")
        echo "| $cmd --precision 2 | $n | $size | $secs | $mb |"
    done
done
