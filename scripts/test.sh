#!/usr/bin/env bash
# Sets up, checks the sources' format, builds and runs the whole test suite:
# a plain build, the package made from it (scripts/test-package.sh), a build
# under AddressSanitizer and UndefinedBehaviorSanitizer, and the Windows stage
# (scripts/test-windows.sh; left out when DDM_SKIP_WINDOWS=1).
# CMAKE_BUILD_PARALLEL_LEVEL=N runs N jobs at most (default: one per
# processor); CTEST_PARALLEL_LEVEL sets the test runs' own.
# The builds compile in unity batches (DDM_UNITY_BUILD). A test run prints a
# line per failing test with its output, and the summary; the whole run is in
# BUILD/ctest.log.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${CTEST_PARALLEL_LEVEL:-${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}}

# Every package first, so that a missing one stops the run before the builds.
if [ "${DDM_SKIP_WINDOWS:-0}" != 1 ]; then
  scripts/setup.sh windows
else
  scripts/setup.sh
fi
echo "== format"
scripts/format.sh --check
scripts/build.sh default -DDDM_UNITY_BUILD=ON
scripts/build.sh asan -DDDM_UNITY_BUILD=ON

echo "== tests"
scripts/ctest-quiet.sh build/ctest.log --preset default -j "$jobs"
echo "== package"
scripts/test-package.sh build
echo "== tests under AddressSanitizer and UndefinedBehaviorSanitizer"
scripts/ctest-quiet.sh build-asan/ctest.log --preset asan -j "$jobs"

if [ "${DDM_SKIP_WINDOWS:-0}" != 1 ]; then
  scripts/test-windows.sh
fi
