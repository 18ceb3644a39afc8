#!/usr/bin/env bash
# Times vorlent-cli end to end side by side with its peers, in one run, on
# generated input: a one-pass awk script doing the same sums (awk_summary.awk,
# awk_pairs.awk) and the floor, a program that only reads the file and parses
# every number (floor_parse). Records the median wall time of five runs and
# the largest peak memory (maximum resident set size, GNU time %M) as a
# Markdown table for bench/RESULTS.md.
#   bench/cli_bench.sh [BUILD_DIR] [LARGEST]   (default: build, 10000000)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
largest=${2:-10000000}
source bench/build_targets.sh
build_targets vorlent-cli make_bench_data floor_parse
cli=$build/src/cli/vorlent-cli
gen=$build/bench/make_bench_data
floor=$build/bench/floor_parse
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
runs=5

measure() {  # command args… ; prints "median_seconds peak_MiB"
    local times=() peak=0
    for _ in $(seq $runs); do
        /usr/bin/time -f '%e %M' -o "$work/time" "$@" > /dev/null
        read -r secs kb < "$work/time"
        times+=("$secs")
        (( kb > peak )) && peak=$kb
    done
    local median
    median=$(printf '%s\n' "${times[@]}" | sort -n | sed -n "$(( (runs + 1) / 2 ))p")
    echo "$median $(( (peak + 1023) / 1024 ))"
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "–" }'; }

echo "| input | lines | size | vorlent-cli s | MiB | awk s | MiB | floor s | MiB | vorlent/awk | vorlent/floor |"
echo "|---|---|---|---|---|---|---|---|---|---|---|"
run() {  # kind lines command awk-script
    local kind=$1 n=$2 cmd=$3 script=$4
    "$gen" "$kind" "$n" > "$work/in.txt"
    local size
    size=$(du -h --apparent-size "$work/in.txt" | cut -f1)
    read -r cs cm < <(measure "$cli" "$cmd" "$work/in.txt")
    read -r as am < <(measure awk -f "bench/$script" "$work/in.txt")
    read -r fs fm < <(measure "$floor" "$work/in.txt")
    echo "| $kind ($cmd) | $n | $size | $cs | $cm | $as | $am | $fs | $fm | $(ratio "$cs" "$as") | $(ratio "$cs" "$fs") |"
}
for kind in values pairs; do
    cmd=deviation script=awk_summary.awk
    [ "$kind" = pairs ] && cmd=pairs script=awk_pairs.awk
    for n in 10000 100000 1000000 10000000; do
        (( n <= largest )) && run "$kind" "$n" "$cmd" "$script"
    done
done
run distinct 1000000 deviation awk_summary.awk
