#!/usr/bin/env bash
# Configures and builds one preset's build folder (CMakePresets.json):
#   scripts/build.sh PRESET [cmake options...]
# default: build/, asan: build-asan/, win32: build-win32/, win64: build-win64/.
# CMAKE_BUILD_PARALLEL_LEVEL=N builds with N jobs at most (default: one per
# processor). A folder configured by another generator than the preset's
# (Makefiles, before the builds ran under Ninja) is configured afresh.
set -euo pipefail
cd "$(dirname "$0")/.."
preset=$1
shift
scripts/preset-folder.sh "$preset"
cmake --preset "$preset" "$@" >/dev/null
cmake --build --preset "$preset" -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
