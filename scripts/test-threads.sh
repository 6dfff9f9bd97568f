#!/usr/bin/env bash
# The panel's server under ThreadSanitizer: builds the preset tsan
# (build-tsan/: the reference host, the server and the server's tests
# instrumented, the module's own code as it is; only the test program
# ddm_thread_tests and what it needs) and runs the server's tests in it,
# failing on any report (ThreadSanitizer's exit status 66) as on any failed
# test. Left out: the tests that start ddhost as a program
# (PanelServeProcess.*; the preset builds no ddhost) and the case of ten
# thousand requests (one thread; a minute under the sanitizer).
#   scripts/test-threads.sh [GTEST_FILTER]
# CMAKE_BUILD_PARALLEL_LEVEL=N builds with N jobs at most (default: one per
# processor).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh tsan -DDDM_UNITY_BUILD=ON
filter=${1:--PanelServeProcess.*:PanelApi.WhatItKeepsStaysTheSameOverTenThousandMixedRequests}
TSAN_OPTIONS="halt_on_error=0 exitcode=66 second_deadlock_stack=1 ${TSAN_OPTIONS:-}" \
  build-tsan/tests/ddm_thread_tests --gtest_filter="$filter" --gtest_brief=1
