#!/usr/bin/env bash
# Times the headless chart export of 10^5 and 10^6 generated pairs, and
# gnuplot's PNG of the same points when gnuplot is installed.
#   bench/chart_export_bench.sh [BUILD_DIR]        (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
vorlent="$build/src/ui/vorlent"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

seconds() { /usr/bin/time -f '%e s, %M KB peak' "$@" 2>&1 >/dev/null | tail -1; }

for count in 100000 1000000; do
  awk -v n="$count" 'BEGIN { srand(7); for (i = 0; i < n; i++) printf "%.1f,%.1f\n", 50 + 100 * rand(), 100 * rand() }' \
    > "$work/pairs.txt"
  echo "pairs $count"
  echo "  vorlent --export-chart PNG         $(seconds "$vorlent" --export-chart "$work/v.png" "$work/pairs.txt")"
  echo "  vorlent --export-chart PNG --line  $(seconds "$vorlent" --export-chart "$work/l.png" --line "$work/pairs.txt")"
  echo "  vorlent --export-chart SVG         $(seconds "$vorlent" --export-chart "$work/v.svg" "$work/pairs.txt")" \
       "($(stat -c %s "$work/v.svg") bytes)"
  if command -v gnuplot >/dev/null; then
    echo "  gnuplot png 1090x762               $(seconds gnuplot -e "set terminal png size 1090,762; \
set output '$work/g.png'; set datafile separator ','; \
plot '$work/pairs.txt' using 1:2 with points pt 7 ps 0.5 lc rgb 'red' notitle")"
  fi
done
