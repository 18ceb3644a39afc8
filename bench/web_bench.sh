#!/usr/bin/env bash
# The browser page's benchmark: builds web/dist, prints the compressed size
# of its files and times the page in headless chromium (bench/web_bench.js).
#   bench/web_bench.sh
set -euo pipefail
cd "$(dirname "$0")/.."
web/build.sh
(cd web && [ -d node_modules/puppeteer-core ] || npm ci --no-audit --no-fund > /dev/null)

echo "| file | bytes | gzip -9 bytes |"
echo "|---|---|---|"
total=0
for f in web/dist/*; do
    size=$(stat -c %s "$f")
    packed=$(gzip -9 -c "$f" | wc -c)
    total=$((total + packed))
    echo "| $(basename "$f") | $size | $packed |"
done
echo "| all files | | $total |"
echo
node --no-experimental-fetch bench/web_bench.js
