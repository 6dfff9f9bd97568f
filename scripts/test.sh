#!/usr/bin/env bash
# Sets up, checks the sources' format, builds and runs the whole test suite:
# a plain build, the package made from it (scripts/test-package.sh), the
# device panel in a browser (web-tests/, against the plain build), a build
# under AddressSanitizer and UndefinedBehaviorSanitizer, the fuzz targets
# (scripts/fuzz.sh: their corpora replayed, then each run for
# DDM_FUZZ_SECONDS, default 45, two at a time), and the Windows stage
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
  scripts/setup.sh browser windows
else
  scripts/setup.sh browser
fi
echo "== format"
scripts/format.sh --check
scripts/build.sh default -DDDM_UNITY_BUILD=ON
scripts/build.sh asan -DDDM_UNITY_BUILD=ON

echo "== tests"
scripts/ctest-quiet.sh build/ctest.log --preset default -j "$jobs"
echo "== package"
scripts/test-package.sh build
echo "== the device panel in a browser (screenshots in build/web-tests/)"
(cd web-tests && DDHOST=../build/bin/ddhost SHOTS=../build/web-tests node --test)
echo "== tests under AddressSanitizer and UndefinedBehaviorSanitizer"
scripts/ctest-quiet.sh build-asan/ctest.log --preset asan -j "$jobs"
echo "== fuzz targets"
scripts/fuzz.sh

if [ "${DDM_SKIP_WINDOWS:-0}" != 1 ]; then
  scripts/test-windows.sh
fi
