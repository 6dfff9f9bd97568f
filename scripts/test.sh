#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite three times: a plain build, a
# build under AddressSanitizer and UndefinedBehaviorSanitizer, and the 32-bit
# Windows build under Wine (skipped when DDM_SKIP_WINDOWS=1).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
scripts/build.sh build
scripts/build.sh build-asan -DDDM_SANITIZE=ON -DDDM_BUILD_BENCH=OFF

echo "== tests"
ctest --test-dir build -j "$(nproc)" --timeout 300 --output-on-failure
echo "== tests under AddressSanitizer and UndefinedBehaviorSanitizer"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan -j "$(nproc)" --timeout 600 --output-on-failure

if [ "${DDM_SKIP_WINDOWS:-0}" != 1 ]; then
  scripts/test-windows.sh
fi
