#!/usr/bin/env bash
# Builds the Debian package vorlent_<version>_<arch>.deb with CPack, from the
# build folder that run.sh and test.sh use, and writes it to DIR (default: the
# top folder of the source tree). Prints the package's path.
#   scripts/package.sh [DIR]
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
dest="$(cd "${1:-$top}" && pwd)"
build="$top/build"

cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build "$build" --target vorlent vorlent-cli vorlent-import vorlent_manuals vorlent_changelog -j"$(nproc)" > /dev/null

staging="$build/package"
rm -rf "$staging"
cpack --config "$build/CPackConfig.cmake" -B "$staging" > "$build/cpack.log" 2>&1 || {
  cat "$build/cpack.log" >&2
  exit 1
}
deb=("$staging"/vorlent_*.deb)
mv "${deb[0]}" "$dest/"
echo "$dest/$(basename "${deb[0]}")"
