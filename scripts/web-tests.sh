#!/usr/bin/env bash
# Builds the browser page (web/dist) and runs its tests: the module against
# vorlent-cli in node, then the page in Debian's headless chromium. Needs
# build/src/cli/vorlent-cli and its import program (test.sh builds them first).
set -euo pipefail
cd "$(dirname "$0")/.."

web/build.sh
(cd web && npm ci --no-audit --no-fund > /dev/null)
cmake --build build --target vorlent-cli vorlent-import > /dev/null
# Emscripten 3.1.6's loader takes node's fetch for the browser's.
node --no-experimental-fetch --test web/test/module.test.js web/test/page.test.js
