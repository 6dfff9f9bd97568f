#!/usr/bin/env bash
# The description-object library's layout against a baseline: builds the
# module and ddhost of the commit abi/baseline names (in a git worktree in
# BUILD/abi-baseline, only those two targets, unity batches, -O1 without
# debug information, the compiler of BUILD), then has each ddhost load the
# other build's module beside its own and compare every answer through
# `ddhost diff --against-module` (scripts/compare-behaviour.py): today's
# ddhost reads the baseline's objects, the baseline's ddhost today's.
# Fails on any difference, a crash or trouble.
#   scripts/test-abi.sh [BUILD]     BUILD: today's build folder (default build)
# The baseline's build is kept and reused while the baseline stays.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
today=$build/bin/ddhost
[ -x "$today" ] || { echo "test-abi: $today not built" >&2; exit 1; }
commit=$(grep -v '^#' abi/baseline | grep -m1 .)
git cat-file -e "$commit^{commit}" 2>/dev/null ||
  { echo "test-abi: the baseline commit $commit is not in this repository (a shallow clone?)" >&2; exit 1; }

work=$build/abi-baseline
source=$work/source
if [ "$(git -C "$source" rev-parse HEAD 2>/dev/null)" != "$(git rev-parse "$commit")" ]; then
  rm -rf "$work"
  git worktree prune
  git worktree add --detach --quiet "$source" "$commit"
fi
compiler=$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$build/CMakeCache.txt")
cmake -S "$source" -B "$work/build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O0 -g0 -DNDEBUG" \
  ${compiler:+-DCMAKE_CXX_COMPILER="$compiler"} -DDDM_UNITY_BUILD=ON -DDDM_BUILD_TESTS=OFF -DDDM_BUILD_BENCH=OFF -DDDM_WARNINGS_AS_ERRORS=ON \
  >/dev/null
cmake --build "$work/build" -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" --target QGNVHPB153B0101 ddhost >/dev/null
baseline=$work/build/bin/ddhost

echo "today's ddhost with the baseline's module ($commit) beside today's:"
/usr/bin/python3 scripts/compare-behaviour.py "$baseline" "$today"
echo "the baseline's ddhost with today's module beside its own:"
/usr/bin/python3 scripts/compare-behaviour.py "$today" "$baseline"
