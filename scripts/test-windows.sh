#!/usr/bin/env bash
# The Windows stage: builds the 32-bit Windows module (QGNVHPB153B0101.dll),
# ddhost and the test suite with the MinGW-w64 cross compilers in build-win/,
# and runs the suite under Wine in a Wine prefix of its own (build-win/wine).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh windows
build=build-win
scripts/build.sh "$build" -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/i686-w64-mingw32.cmake" -DDDM_BUILD_BENCH=OFF

# One wine server for the whole run, its helper processes started before the
# tests: otherwise each test waits for them to let go of CTest's output.
export WINEPREFIX="$PWD/$build/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
mkdir -p "$WINEPREFIX"
trap 'wineserver -k >/dev/null 2>&1 || true' EXIT
wineserver -p </dev/null >/dev/null 2>&1 || true  # status 2: one runs already
timeout 300 wineboot -i </dev/null >/dev/null 2>&1 || { echo "cannot set up the Wine prefix $WINEPREFIX" >&2; exit 1; }

echo "== tests of the Windows module under Wine"
timeout 1200 ctest --test-dir "$build" -j "$(nproc)" --timeout 120 --output-on-failure
