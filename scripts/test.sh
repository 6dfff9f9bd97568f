#!/usr/bin/env bash
# Sets up, checks the sources' format, builds and runs the whole test suite:
# a plain build, the reference host as a plain Release configure compiles it
# (-O3, its warnings errors), the plain build's API reference (the docs target:
# doxygen, failing on an undocumented public member), the package made from it
# (scripts/test-package.sh), the device panel in a browser (web-tests/,
# against the plain build; its refresh timed in Chromium; the README's
# pictures copied from its screenshots), a build under AddressSanitizer and
# UndefinedBehaviorSanitizer, the Windows stage (scripts/test-windows.sh; left
# out when DDM_SKIP_WINDOWS=1), the fuzz targets (scripts/fuzz.sh: their
# corpora replayed, then each run a fixed number of times from a fixed seed,
# two at a time), and every source and header compiled alone
# (scripts/compile-alone.py: what the unity batches and the precompiled header
# may hide).
# CMAKE_BUILD_PARALLEL_LEVEL=N runs N jobs at most (default: one per
# processor); CTEST_PARALLEL_LEVEL sets the test runs' own.
# The builds compile in unity batches (DDM_UNITY_BUILD), and run the test
# program as shards (DDM_TEST_SHARDS; every case runs, a failing one is
# named in its shard's output). A test run prints a line per failing test
# with its output, and the summary; the whole run is in BUILD/ctest.log.
# Two builds run in the background, at the lowest priority, on what the
# stages leave of the processors (a test waiting on a program's start, the
# browser, Wine, a link): the sanitizers' build from the end of the plain
# build to its own stage, and the fuzz targets' build from there to theirs
# (scripts/stages.sh: background, await); the sources compiled alone, lower
# still, from the end of the plain build to the end of the run. Each stage
# ends with a line giving its time ("-- STAGE: M:SS (CPU M:SS)"), and the run
# with a table of them; a background build's row follows its stage "waiting
# for: ...", gives its time from its start to its end and names the stages it
# ran beside.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/stages.sh
jobs=${CTEST_PARALLEL_LEVEL:-${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}}
trap 'status=$?; background_stop; [ -z "$stage_name" ] || ((status == 0)) || stage_name+=" (failed)"; stage_end; stage_summary' EXIT

# Every package first, so that a missing one stops the run before the builds.
stage "setup"
if [ "${DDM_SKIP_WINDOWS:-0}" != 1 ]; then
  scripts/setup.sh browser windows
else
  scripts/setup.sh browser
fi
stage "format"
scripts/format.sh --check
# The test program runs as a few shards, each case once, in every build: a
# CTest test per case would start it 600 times, each start costing more CPU
# than the case (under the sanitizers and Wine the more).
shards=$((jobs * 2))
stage "plain build"
scripts/build.sh default -DDDM_UNITY_BUILD=ON -DDDM_TEST_SHARDS=$shards
asan_build="build under AddressSanitizer and UndefinedBehaviorSanitizer"
background "$asan_build" scripts/build.sh asan -DDDM_UNITY_BUILD=ON -DDDM_TEST_SHARDS=$shards
# Every source that the plain build compiled in a unity batch or after the
# precompiled header compiled again alone, and every header alone: what one
# forgot to include, another before it in its batch may have brought. Only on
# processors that nothing else wants (SCHED_IDLE, below the other builds'
# nice 19, where the kernel has it): it is awaited last.
alone="sources and headers compiled alone (what the unity batches and the precompiled header may hide)"
idle=()
if chrt --idle 0 true 2>/dev/null; then idle=(chrt --idle 0); fi
background "$alone" "${idle[@]}" /usr/bin/python3 scripts/compile-alone.py build
# A packager configures with no preset: Release (-O3), whose inlining brings
# warnings of its own (maybe-uninitialized). The reference host, where they
# showed, is compiled so with its warnings errors (about 100 s of CPU).
stage "the reference host as a plain Release configure builds it (-O3, warnings as errors)"
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DDDM_WARNINGS_AS_ERRORS=ON -DDDM_BUILD_TESTS=OFF \
  -DDDM_BUILD_BENCH=OFF >/dev/null
cmake --build build-release -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" --target refhost
stage "tests"
scripts/ctest-quiet.sh build/ctest.log --preset default -j "$jobs"
stage "library layout: the baseline's module and ddhost against today's, both ways"; scripts/test-abi.sh build
stage "API reference (doxygen; an undocumented public member fails it)"
cmake --build build --target docs
stage "package"
scripts/test-package.sh build
stage "the device panel in a browser (screenshots in build/web-tests/, the README's pictures from them)"
# The test files side by side, one more than the processors: each waits on
# its browser and its server much of the time (node's default, one fewer
# than the processors, would run them one at a time on two).
(cd web-tests && DDHOST=../build/bin/ddhost SHOTS=../build/web-tests node --test --test-concurrency=$((jobs + 1)) &&
  DDHOST=../build/bin/ddhost node bench.mjs)
scripts/panel-pictures.sh build/web-tests
await "$asan_build"
fuzz_build() {
  # Configured here so that the fuzz build compiles in unity batches too.
  cmake --preset fuzz -DDDM_UNITY_BUILD=ON >/dev/null
  scripts/build.sh fuzz
}
background "build of the fuzz targets" fuzz_build
stage "tests under AddressSanitizer and UndefinedBehaviorSanitizer"
# Not the checks that compile or read the sources with the build's compiler
# alone, never with its flags (Rejected, Layers, Includes, Configure): the
# plain build's tests ran the same commands.
scripts/ctest-quiet.sh build-asan/ctest.log --preset asan -j "$jobs" -E '^(Rejected|Layers|Includes|Configure)\.'
# The server's tests under ThreadSanitizer, in a build of their own (build-tsan/:
# the host, the server, ddhost and the server's tests; about 3.5 minutes on 2
# cores, of CPU as much), failing on any report; then ddhost serve under
# load, failing on any report in the project's sources (ddhost's build there
# and the load: about 35 s on 2 cores, 40 s of CPU).
stage "the panel's server under ThreadSanitizer"
scripts/test-threads.sh
if [ "${DDM_SKIP_WINDOWS:-0}" != 1 ]; then
  stage "Windows"
  scripts/test-windows.sh
  # The Windows builds' own sources alone (those the plain build compiles too
  # are its check's).
  /usr/bin/python3 scripts/compile-alone.py build-win32 build
  [ ! -f build-win64/compile_commands.json ] || /usr/bin/python3 scripts/compile-alone.py build-win64 build build-win32
fi
await "build of the fuzz targets"
stage "fuzz targets (their corpora, the fixed runs)"
scripts/fuzz.sh
await "$alone"
