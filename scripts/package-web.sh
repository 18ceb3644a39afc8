#!/usr/bin/env bash
# Builds the browser page and writes its static folder as a .zip, to put on
# any web server: vorlent-web-VERSION.zip in the current folder.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"

"$top/web/build.sh"
version=$(sed -n 's/^project(Vorlent VERSION \([0-9.]*\).*/\1/p' "$top/CMakeLists.txt")
zip_file="$PWD/vorlent-web-$version.zip"
rm -f "$zip_file"
(cd "$top/web/dist" && zip -q -X -r "$zip_file" .)
echo "$zip_file"
