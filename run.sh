#!/usr/bin/env bash
# Installs what is missing, builds, and starts Vorlent.
set -euo pipefail
cd "$(dirname "$0")"

./scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build build -j"$(nproc)" > /dev/null

echo "vorlent-cli deviation examples/scores.txt:"
exec build/src/cli/vorlent-cli deviation examples/scores.txt
