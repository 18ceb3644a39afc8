#!/usr/bin/env bash
# Builds the browser page (web/dist) and runs its tests: the module against
# vorlent-cli in node, then the page in Debian's headless chromium. Needs
# vorlent-cli and its import program, built here in VORLENT_BUILD (default
# build/, which test.sh configures first).
set -euo pipefail
cd "$(dirname "$0")/.."
export VORLENT_BUILD="${VORLENT_BUILD:-$PWD/build}"

web/build.sh
(cd web && npm ci --no-audit --no-fund > /dev/null)
cmake --build "$VORLENT_BUILD" --target vorlent-cli vorlent-import > /dev/null
# Emscripten 3.1.6's loader takes node's fetch for the browser's.
node --no-experimental-fetch --test web/test/module.test.js web/test/page.test.js
