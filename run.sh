#!/usr/bin/env bash
# Installs what is missing, builds, and starts Vorlent; with --web, the browser page.
set -euo pipefail
cd "$(dirname "$0")"

./scripts/install-deps.sh

# ./run.sh --web: the browser page, served on the loopback address only.
if [ "${1:-}" = "--web" ]; then
  web/build.sh
  exec node web/serve.js 8080
fi

# Only what the program runs: test.sh, which shares the folder, turns the
# tests on again.
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORLENT_TESTS=OFF -DVORLENT_BENCH=OFF > /dev/null
cmake --build build -j"$(nproc)" > /dev/null

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec build/src/ui/vorlent
fi
echo "No display (DISPLAY and WAYLAND_DISPLAY are unset): use the command line instead, e.g. build/src/cli/vorlent-cli deviation examples/scores.txt"
