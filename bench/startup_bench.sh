#!/usr/bin/env bash
# What vorlent-cli costs before it has done anything useful, counted rather
# than timed (a loaded machine makes wall times meaningless): instructions
# run in user space (callgrind, the dynamic loader included), shared objects
# loaded, system calls made, and the peak resident memory (GNU time %M).
#   bench/startup_bench.sh [BUILD_DIR]     (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
source bench/build_targets.sh
build_targets vorlent-cli make_bench_data
cli=$(realpath "$build/src/cli/vorlent-cli")
gen=$build/bench/make_bench_data
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

printf '1\n2\n' > "$work/two.txt"
"$gen" values 10000 > "$work/values.txt"

count() {
    local ir objects calls kb
    valgrind --tool=callgrind --callgrind-out-file="$work/cg" "$@" > /dev/null 2> "$work/vg" || true
    ir=$(sed -n 's/^==[0-9]*== Collected : //p' "$work/vg")
    objects=$(LD_DEBUG=files "$@" 2>&1 > /dev/null | grep -c 'calling init:' || true)
    calls=$(strace -f -c -o "$work/st" "$@" > /dev/null 2>&1; awk '$NF == "total" { print $4 }' "$work/st")
    /usr/bin/time -f %M -o "$work/time" "$@" > /dev/null 2>&1 || true
    kb=$(cat "$work/time")
    printf '| %s | %s | %s | %s | %s |\n' "${label}" "$ir" "$objects" "$calls" "$(( kb / 1024 ))"
}

echo "| command | instructions | objects initialised | system calls | peak (MiB) |"
echo "|---|---|---|---|---|"
label='--version' count "$cli" --version
label='deviation, 2 values' count "$cli" deviation "$work/two.txt"
label='deviation, 10^4 values' count "$cli" deviation "$work/values.txt"
