#!/usr/bin/env bash
# Times vorlent-cli side by side with the programs a student or teacher might
# use instead, in one run, on generated input: R, numpy and mawk doing the
# same work (bench/peers/, bench/awk_deviation.awk and awk_pairs.awk),
# datamash and mawk (bench/awk_summary.awk) computing only the summary
# figures of a deviation, with no value's line (and datamash the quartiles of
# the summary command, by its own rule), pandas for the class sheet, and the floor
# (bench/floor_parse: read the file and convert every number, nothing else).
# For the jobs that write a line for every value or row (all-distinct values,
# the class sheet) also the writing floor (floor_parse --lines: the same, then
# a line per number with its standard score).
# A peer that is not installed is skipped and named. Prints a Markdown table
# (median wall time of five runs and peak memory of Vorlent; peer time /
# Vorlent time, above 1 means Vorlent is faster) and, with --write, puts it in
# bench/RESULTS.md between the peers markers. Rows of 10^5 lines or fewer,
# which take milliseconds, are timed by hyperfine instead (median of 30 runs
# after 20 warm-ups): Vorlent's time run directly, the ratios with every
# command of the row run through the same shell.
#   bench/peers.sh [--write] [BUILD_DIR]     (default: build)
# PEERS_ONLY=TEXT runs only the rows whose label holds TEXT (not with --write).
set -euo pipefail
cd "$(dirname "$0")/.."
write=false
[ "${1:-}" = --write ] && { write=true; shift; }
build=${1:-build}
only=${PEERS_ONLY:-}
if "$write" && [ -n "$only" ]; then
    echo "peers.sh: PEERS_ONLY leaves rows out, so the table is not written" >&2
    exit 64
fi
source bench/build_targets.sh
build_targets vorlent-cli make_bench_data floor_parse
cli=$build/src/cli/vorlent-cli
gen=$build/bench/make_bench_data
floor=$build/bench/floor_parse
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
runs=5
# One untimed run of every command first, as hyperfine's warm-ups: the
# program and its input in the page cache before the timed runs.
warmups=1
# Debian's python3, whose numpy and pandas come from its packages
py=python3
[ -x /usr/bin/python3 ] && py=/usr/bin/python3
source bench/measure.sh

small=false  # whether the row is timed by hyperfine
have_r=false have_numpy=false have_pandas=false have_awk=false have_datamash=false
command -v Rscript > /dev/null && have_r=true
"$py" -c 'import numpy' 2> /dev/null && have_numpy=true
"$py" -c 'import pandas' 2> /dev/null && have_pandas=true
command -v mawk > /dev/null && have_awk=true
command -v datamash > /dev/null && have_datamash=true
missing=()
for p in r numpy pandas awk datamash; do
    var=have_$p
    "${!var}" || missing+=("$p")
done

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.1f", a / b; else print "–" }'; }
# Seconds as milliseconds below one second, three significant figures.
shown_time() { awk -v t="$1" 'BEGIN { if (t < 1) printf "%.3g ms", t * 1000; else printf "%.3g s", t }'; }

# fine_wall COMMAND…: the median wall seconds by hyperfine, the command run
# directly.
fine_wall() {
    hyperfine -N --warmup 20 --runs 30 --export-json "$work/fine.json" --style none "$(printf '%q ' "$@")" \
        > /dev/null 2>&1
    jq '.results[0].median' "$work/fine.json"
}

# wall COMMAND…: the median wall seconds. In a small row every command is
# run through the same shell (sh -c 'exec …'), since datamash reads its
# input from a redirection: a command given as sh -c SCRIPT sh FILE has
# "$1" in SCRIPT replaced by FILE. The shell's start, about a millisecond,
# is in every time of the row alike.
wall() {
    if "$small"; then
        local script
        if [ "$1" = sh ] && [ "$2" = -c ]; then
            script=${3//\"\$1\"/$(printf '%q' "$5")}
        else
            script=$(printf '%q ' "$@")
        fi
        fine_wall sh -c "exec $script"
    else
        local w _user _peak
        read -r w _user _peak < <(measure "$@")
        echo "$w"
    fi
}

# peer_ratio ENABLED VORLENT_SECONDS COMMAND…: the peer's time over Vorlent's, or blank
peer_ratio() {
    local enabled=$1 mine=$2
    shift 2
    "$enabled" || { echo ""; return; }
    ratio "$(wall "$@")" "$mine"
}

table=$work/table.md
{
    echo "| job | Vorlent | MiB | R | numpy | awk | awk (summary only) | datamash (mean and sd only; for summary its quartiles) | pandas | Vorlent / floor | Vorlent / writing floor |"
    echo "|---|---|---|---|---|---|---|---|---|---|---|"
} > "$table"
row() {  # label kind lines command
    local label=$1 kind=$2 n=$3 cmd=$4
    [[ $label == *"$only"* ]] || return 0
    "$gen" "$kind" "$n" > "$work/in.txt"
    local wall _user peak fw r np aw as dm pd=""
    small=false
    [ "$n" -le 100000 ] && small=true
    read -r wall _user peak < <(measure "$cli" "$cmd" "$work/in.txt")
    local shown=$wall
    if "$small"; then
        shown=$(fine_wall "$cli" "$cmd" "$work/in.txt")
        wall=$(wall "$cli" "$cmd" "$work/in.txt")
    fi
    case $cmd in
    deviation)
        r=$(peer_ratio "$have_r" "$wall" Rscript bench/peers/deviation.R "$work/in.txt")
        np=$(peer_ratio "$have_numpy" "$wall" "$py" bench/peers/deviation_numpy.py "$work/in.txt")
        aw=$(peer_ratio "$have_awk" "$wall" mawk -f bench/awk_deviation.awk "$work/in.txt")
        as=$(peer_ratio "$have_awk" "$wall" mawk -f bench/awk_summary.awk "$work/in.txt")
        dm=$(peer_ratio "$have_datamash" "$wall" sh -c 'datamash mean 1 sstdev 1 < "$1"' sh "$work/in.txt")
        ;;
    pairs)
        r=$(peer_ratio "$have_r" "$wall" Rscript bench/peers/pairs.R "$work/in.txt")
        np=$(peer_ratio "$have_numpy" "$wall" "$py" bench/peers/pairs_numpy.py "$work/in.txt")
        aw=$(peer_ratio "$have_awk" "$wall" mawk -f bench/awk_pairs.awk "$work/in.txt")
        as=""
        dm=$(peer_ratio "$have_datamash" "$wall" sh -c 'datamash -t, mean 1 sstdev 1 mean 2 sstdev 2 scov 1:2 spearson 1:2 < "$1"' sh "$work/in.txt")
        ;;
    summary)
        r="" np="" aw="" as=""
        dm=$(peer_ratio "$have_datamash" "$wall" sh -c 'datamash q1 1 median 1 q3 1 iqr 1 min 1 max 1 < "$1"' sh "$work/in.txt")
        ;;
    sheet)
        r="" np="" aw="" as="" dm=""
        pd=$(peer_ratio "$have_pandas" "$wall" "$py" bench/peers/sheet_pandas.py "$work/in.txt")
        ;;
    esac
    fw=$(wall "$floor" "$work/in.txt")
    local lw=""
    case $label in *distinct* | sheet*) lw=$(ratio "$wall" "$(wall "$floor" --lines "$work/in.txt")") ;; esac
    echo "| $label | $(shown_time "$shown") | $peak | $r | $np | $aw | $as | $dm | $pd | $(ratio "$wall" "$fw") | $lw |" >> "$table"
}
for n in 10000 100000 1000000 10000000; do
    row "deviation $n" values "$n" deviation
done
row "deviation 1000000 all distinct" distinct 1000000 deviation
row "summary 1000000" values 1000000 summary
row "summary 10000000" values 10000000 summary
row "pairs 1000000" pairs 1000000 pairs
row "pairs 10000000" pairs 10000000 pairs
row "sheet 100000 × 5 (TSV)" sheet 100000 sheet
row "sheet 1000000 × 5 (TSV)" sheet 1000000 sheet
[ ${#missing[@]} -gt 0 ] && echo "Skipped, not installed: ${missing[*]}." >> "$table"

cat "$table"
if "$write"; then
    results=bench/RESULTS.md
    begin='<!-- peers:begin -->' end='<!-- peers:end -->'
    grep -qF "$begin" "$results" || printf '\n%s\n%s\n' "$begin" "$end" >> "$results"
    awk -v begin="$begin" -v end="$end" -v file="$table" '
        $0 == begin { print; while ((getline line < file) > 0) print line; skip = 1; next }
        $0 == end { skip = 0 }
        !skip' "$results" > "$work/results" && cp "$work/results" "$results"
fi
