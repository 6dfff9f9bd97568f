#!/usr/bin/env bash
# The panel's server under ThreadSanitizer: builds the preset tsan
# (build-tsan/: the reference host, the server, ddhost, the saves and the
# module file's check, and the server's tests and the saves' from many
# threads instrumented, the module's own code as it is; only
# ddm_thread_tests, ddhost and ddhost-serve and what they need) and runs
# - those tests in it, failing on any report (ThreadSanitizer's exit
#   status 66) as on any failed test. Left out: the tests that start ddhost as
#   a program (PanelServeProcess.*: a report in their child would pass
#   unseen) and the case of ten thousand requests (one thread; a minute under
#   the sanitizer);
# - a real `ddhost serve` under mixed load (scripts/serve-under-load.py: edits
#   that write the journal, codes entered, downloads, page reads, connections
#   opened and closed, a count of requests), failing on any report with a
#   frame in the project's sources. The HTTP library, Debian's build and
#   uninstrumented, reports races of its own (its static data made on first
#   use, unseen by the sanitizer); no suppression hides them, since any
#   would hide ours that pass through its frames too: the driver judges a
#   report by the frames of the accesses that raced.
#   scripts/test-threads.sh [GTEST_FILTER]
# CMAKE_BUILD_PARALLEL_LEVEL=N builds with N jobs at most (default: one per
# processor).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh tsan -DDDM_UNITY_BUILD=ON
filter=${1:--PanelServeProcess.*:PanelApi.WhatItKeepsStaysTheSameOverTenThousandMixedRequests}
export TSAN_OPTIONS="halt_on_error=0 exitcode=66 second_deadlock_stack=1 ${TSAN_OPTIONS:-}"
build-tsan/tests/ddm_thread_tests --gtest_filter="$filter" --gtest_brief=1
/usr/bin/python3 scripts/serve-under-load.py build-tsan/bin/ddhost
