#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test headless.
set -euo pipefail
cd "$(dirname "$0")"

./scripts/install-deps.sh
./scripts/check-format.sh
# In CI every compiler warning fails the build.
werror=OFF
[ "${CI:-}" = true ] && werror=ON
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORLENT_WERROR="$werror" > /dev/null
cmake --build build -j"$(nproc)"
QT_QPA_PLATFORM=offscreen ctest --test-dir build --output-on-failure -j"$(nproc)"

# The browser page: its module built with Emscripten, compared with
# vorlent-cli in node, then the page itself in headless chromium.
./scripts/web-tests.sh

# The Debian package built from the same folder, and its metadata.
./scripts/check-package.sh

# The same suite again under AddressSanitizer and UndefinedBehaviorSanitizer.
./scripts/sanitized-tests.sh
