#!/usr/bin/env bash
# Builds the test suite with AddressSanitizer and UndefinedBehaviorSanitizer
# in build-asan and runs it. Every report aborts the process that made it, so
# its test fails, also when the process is a vorlent-cli run by a test (the
# test then sees a signal instead of an exit code). As a backstop, the run
# also fails when the test log holds a report.
set -euo pipefail
cd "$(dirname "$0")/.."

build=build-asan
werror=OFF
[ "${CI:-}" = true ] && werror=ON  # in CI every compiler warning fails the build
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORLENT_SANITIZE=ON -DVORLENT_BENCH=OFF \
  -DVORLENT_WERROR="$werror" > /dev/null
cmake --build "$build" -j"$(nproc)"

export ASAN_OPTIONS="abort_on_error=1:detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:abort_on_error=1"
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"

status=0
QT_QPA_PLATFORM=offscreen ctest --test-dir "$build" --output-on-failure -j"$(nproc)" || status=$?

if grep -qE 'ERROR: (Address|Leak)Sanitizer|runtime error:' "$build/Testing/Temporary/LastTest.log"; then
  echo "sanitized-tests: the test log holds a sanitizer report" >&2
  status=1
fi
exit "$status"
