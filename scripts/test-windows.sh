#!/usr/bin/env bash
# The Windows stage, with Debian's MinGW-w64 cross compilers and Wine:
# - builds the 32-bit Windows module QGNVHPB153B0101.dll (build-win32/) and
#   checks its file without running it: its exports, imports and version
#   resource;
# - runs the test suite under Wine: as the 32-bit build where the kernel runs
#   32-bit programs, else as the 64-bit build (build-win64/), which runs the
#   same Windows code under the 64-bit Wine (scripts/windows-arch.sh;
#   DDM_WINDOWS_ARCH=64 asks for it on any kernel).
# The suite runs in a Wine prefix of its own (BUILD/wine). Its build compiles
# in unity batches with line tables only; a test run prints a line per failing
# test with its output, and the summary (the whole run: BUILD/ctest.log).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${CTEST_PARALLEL_LEVEL:-${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}}

scripts/setup.sh windows
choice=$(scripts/windows-arch.sh)
# The test program runs as a few shards, each case once: a program start
# under Wine costs much. The suite's build is unoptimised, without debugging
# information (it compiles in two thirds of the time; the tests under Wine
# wait on program starts, not on the module), the 64-bit one archives and
# links its programs with LLVM's tools (DDM_MINGW_LLD: GNU ar and ld take
# minutes over its objects, LLVM's a second; the module's DLL is linked by GNU
# ld as the release build links it; the 32-bit suite keeps GNU's tools until
# its programs have run linked so under the 32-bit Wine), and takes the native build's
# table of where each item is bound when there is one (build/).
suite_options=(-DDDM_BUILD_TESTS=ON -DDDM_BUILD_HOST=ON -DDDM_UNITY_BUILD=ON "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O0 -g0 -DNDEBUG"
  "-DDDM_TEST_COMPILE_OPTIONS=-O0;-g0"
  -DDDM_TEST_SHARDS=$((jobs * 2)))
if [ -x build/tools/ddm_where_table ]; then
  suite_options+=("-DDDM_WHERE_TABLE_GIVEN=$PWD/build/tools/ddm_where_table")
fi
arch=${choice%%$'\n'*}

if [ "$arch" = 32 ]; then
  echo "== the 32-bit Windows build"
  build=build-win32
  scripts/build.sh win32 "${suite_options[@]}"
else
  echo "${choice#*$'\n'}"
  echo "== the 32-bit Windows module, checked from its file"
  # Optimised as the release build is, with line tables only: the checks read
  # its exports, imports and version resource, not its debugging information
  # (which took two fifths of its compile time).
  scripts/build.sh win32 -DDDM_BUILD_TESTS=OFF -DDDM_BUILD_HOST=OFF -DDDM_UNITY_BUILD=ON \
    "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG"
  scripts/ctest-quiet.sh build-win32/ctest.log --test-dir build-win32
  echo "== the 64-bit Windows build"
  build=build-win64
  scripts/build.sh win64 "${suite_options[@]}" -DDDM_MINGW_LLD=ON
fi
# The Wine that CTest runs the tests with; programs it starts are started the
# same way.
wine=$(sed -n 's/^DDM_WINE:FILEPATH=//p' "$build/CMakeCache.txt")
[ -x "$wine" ] || { echo "no Wine found for the $arch-bit build" >&2; exit 1; }
[ "$arch" = 32 ] || export WINELOADER="$wine"

# One wine server for the whole run, its helper processes started before the
# tests: otherwise each test waits for them to let go of CTest's output.
export WINEPREFIX="$PWD/$build/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
mkdir -p "$WINEPREFIX"
log=$build/wine-start.log
trap 'wineserver -k >/dev/null 2>&1 || true' EXIT
wine_failed() {
  echo "cannot set up the Wine prefix $WINEPREFIX ($1); Wine said:" >&2
  sed 's/^/  /' "$log" >&2
  exit 1
}
status=0
wineserver -p </dev/null >"$log" 2>&1 || status=$?
((status == 0 || status == 2)) || wine_failed "wineserver -p: status $status"  # 2: one runs already
status=0
timeout 300 "$wine" wineboot -i </dev/null >>"$log" 2>&1 || status=$?
((status == 0)) || wine_failed "$wine wineboot -i: status $status"

echo "== tests of the Windows module under Wine ($arch-bit)"
# The bounds only stop a hang (a test, or Wine keeping CTest waiting): a
# busy 2-core machine stretches the run several times over (the 64-bit
# suite's took 176 s on 8 busy cores). A test without a bound of its own
# (the shards have an hour) has the plain build's 15 minutes.
timeout 3600 scripts/ctest-quiet.sh "$build/ctest.log" --test-dir "$build" -j "$jobs" --timeout 900
