#!/usr/bin/env bash
# Readies a preset's build folder for its generator: a folder that an earlier
# configuration made for another generator (CMake refuses to switch) loses
# its cache, and its builds are made anew; everything else stays.
#   scripts/preset-folder.sh PRESET
set -euo pipefail
cd "$(dirname "$0")/.."
preset=$1
folder=$(python3 -c 'import json, sys
for p in json.load(open("CMakePresets.json"))["configurePresets"]:
    if p["name"] == sys.argv[1]:
        print(p["binaryDir"].replace("${sourceDir}/", ""), p.get("generator", ""), sep="\n")' "$preset")
dir=${folder%%$'\n'*}
generator=${folder#*$'\n'}
[ -n "$dir" ] && [ -f "$dir/CMakeCache.txt" ] || exit 0
had=$(sed -n 's/^CMAKE_GENERATOR:INTERNAL=//p' "$dir/CMakeCache.txt")
if [ -n "$generator" ] && [ "$had" != "$generator" ]; then
  echo "$dir/ was configured for $had; configuring it afresh for $generator" >&2
  rm -rf "$dir/CMakeCache.txt" "$dir/CMakeFiles"
fi
