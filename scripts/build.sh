#!/usr/bin/env bash
# Configures and builds one preset's build folder (CMakePresets.json):
#   scripts/build.sh PRESET [cmake options...]
# default: build/, asan: build-asan/, win32: build-win32/, win64: build-win64/.
# CMAKE_BUILD_PARALLEL_LEVEL=N builds with N jobs at most (default: one per
# processor).
set -euo pipefail
cd "$(dirname "$0")/.."
preset=$1
shift
cmake --preset "$preset" "$@" >/dev/null
cmake --build --preset "$preset" -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
