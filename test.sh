#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test headless.
set -euo pipefail
cd "$(dirname "$0")"

./scripts/install-deps.sh
./scripts/check-format.sh
# Compiled files kept between runs by ccache, found again from any folder the
# tree is cloned into (paths taken relative to it, the build folder not hashed).
export CMAKE_C_COMPILER_LAUNCHER=ccache CMAKE_CXX_COMPILER_LAUNCHER=ccache
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true
# In CI every compiler warning fails the build.
werror=OFF
[ "${CI:-}" = true ] && werror=ON
# Everything, the benchmarks included so that they keep building; run.sh,
# which shares the folder, leaves out the tests and benchmarks.
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORLENT_WERROR="$werror" \
  -DVORLENT_TESTS=ON -DVORLENT_BENCH=ON > /dev/null
cmake --build build -j"$(nproc)"
QT_QPA_PLATFORM=offscreen ctest --test-dir build --output-on-failure -j"$(nproc)"

# The window-free tests again with the software extended type that machines
# without the x87 long double use: the same figures, byte for byte.
cmake -S . -B build-portable -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORLENT_WERROR="$werror" \
  -DVORLENT_PORTABLE_EXTENDED=ON -DVORLENT_GUI=OFF -DVORLENT_TESTS=ON -DVORLENT_BENCH=OFF > /dev/null
cmake --build build-portable -j"$(nproc)" --target analysis_tests cli_tests output_tests chart_data_tests platform_tests
ctest --test-dir build-portable -L window-free --output-on-failure -j"$(nproc)"

# The Debian package built from the same folder, and its metadata.
./scripts/check-package.sh

# The same suite again under AddressSanitizer and UndefinedBehaviorSanitizer.
./scripts/sanitized-tests.sh

# The browser page: its module against vorlent-cli in node, then the page in
# headless chromium.
./scripts/web-tests.sh
