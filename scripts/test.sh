#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite: a plain build, a build under
# AddressSanitizer and UndefinedBehaviorSanitizer, and the Windows stage
# (scripts/test-windows.sh; left out when DDM_SKIP_WINDOWS=1).
# CMAKE_BUILD_PARALLEL_LEVEL=N runs N jobs at most (default: one per
# processor); CTEST_PARALLEL_LEVEL sets the test runs' own.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${CTEST_PARALLEL_LEVEL:-${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}}

# Every package first, so that a missing one stops the run before the builds.
if [ "${DDM_SKIP_WINDOWS:-0}" != 1 ]; then
  scripts/setup.sh windows
else
  scripts/setup.sh
fi
scripts/build.sh build
scripts/build.sh build-asan -DDDM_SANITIZE=ON -DDDM_BUILD_BENCH=OFF

echo "== tests"
ctest --test-dir build -j "$jobs" --timeout 300 --output-on-failure
echo "== tests under AddressSanitizer and UndefinedBehaviorSanitizer"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan -j "$jobs" --timeout 600 --output-on-failure

if [ "${DDM_SKIP_WINDOWS:-0}" != 1 ]; then
  scripts/test-windows.sh
fi
