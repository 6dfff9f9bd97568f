#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite twice: a plain build and a
# build under AddressSanitizer and UndefinedBehaviorSanitizer.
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
