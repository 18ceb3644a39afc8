#!/usr/bin/env bash
# vorlent-cli sheet on a table of about 1 GB (a name and five whole scores a
# row, one score in a hundred 欠), and on tables that are three long lines
# (3 rows × N columns of whole scores) against the same cells as rows (N rows
# × 3 columns). Inputs are made with awk in a scratch folder under /tmp and
# removed at the end; output goes to /dev/null. One run each: GNU time's
# wall and user time and peak resident memory.
#   bench/big_table_bench.sh [BUILD_DIR] [all|big|lines]   (default: build all)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
part=${2:-all}
cli=$PWD/$build/src/cli/vorlent-cli
work=$(mktemp -d /tmp/vorlent-big-table.XXXXXX)
trap 'rm -rf "$work"' EXIT

# time_run COMMAND ARGS…: one run, "exit wall user peak_mib".
time_run() {
    local status=0
    /usr/bin/time -f '%e %U %M' -o "$work/time" timeout 900 "$@" > /dev/null 2> /dev/null || status=$?
    read -r wall user kb < <(tail -1 "$work/time")
    echo "$status $wall $user $((kb / 1024))"
}
mib() { awk -v b="$(stat -c %s "$1")" 'BEGIN { printf "%.1f", b / 1048576 }'; }

if [ "$part" != lines ]; then
    echo "| rows | input (MiB) | exit | wall (s) | user (s) | peak (MiB) | peak / input |"
    echo "|---|---|---|---|---|---|---|"
    for rows in 1000000 36000000; do
        awk -v n="$rows" 'BEGIN {
            srand(1); print "名前,国語,数学,英語,理科,社会"
            for (i = 0; i < n; i++) {
                printf "生徒%07d", i
                for (j = 0; j < 5; j++) printf ",%s", (rand() < 0.01 ? "欠" : int(rand() * 101))
                printf "\n" } }' > "$work/class.csv"
        read -r status wall user peak < <(time_run "$cli" sheet "$work/class.csv")
        echo "| $rows | $(mib "$work/class.csv") | $status | $wall | $user | $peak |" \
            "$(awk -v p="$peak" -v b="$(stat -c %s "$work/class.csv")" 'BEGIN { printf "%.2f", p * 1048576 / b }') |"
        rm -f "$work/class.csv"
    done
fi

if [ "$part" != big ]; then
    echo
    echo "| shape | cells | input (MiB) | exit | wall (s) | user (s) | peak (MiB) | user / rows' | peak / rows' |"
    echo "|---|---|---|---|---|---|---|---|---|"
    for columns in 400000 2300000; do
        awk -v n="$columns" 'BEGIN {
            srand(1)
            for (r = 0; r < 3; r++) {
                for (i = 0; i < n; i++) printf "%s%d", (i ? "," : ""), int(rand() * 101)
                printf "\n" } }' > "$work/lines.csv"
        # The same cells, row r of the lines as column r of the rows.
        awk '{ line[NR] = $0 } END {
            n = split(line[1], a, ","); split(line[2], b, ","); split(line[3], c, ",")
            for (i = 1; i <= n; i++) print a[i] "," b[i] "," c[i] }' "$work/lines.csv" > "$work/rows.csv"
        read -r rstatus rwall ruser rpeak < <(time_run "$cli" sheet "$work/rows.csv")
        read -r lstatus lwall luser lpeak < <(time_run "$cli" sheet "$work/lines.csv")
        echo "| $columns rows × 3 columns | $((3 * columns)) | $(mib "$work/rows.csv") | $rstatus | $rwall | $ruser | $rpeak | 1.0 | 1.0 |"
        echo "| 3 rows × $columns columns | $((3 * columns)) | $(mib "$work/lines.csv") | $lstatus | $lwall | $luser | $lpeak |" \
            "$(awk -v a="$luser" -v b="$ruser" 'BEGIN { printf "%.1f", a / (b > 0 ? b : 0.01) }') |" \
            "$(awk -v a="$lpeak" -v b="$rpeak" 'BEGIN { printf "%.1f", a / b }') |"
        rm -f "$work/lines.csv" "$work/rows.csv"
    done
fi
