#!/usr/bin/env bash
# Sets up, builds the module and ddhost (nothing else) and shows the module at
# work in the reference host: its information, part of the catalogue it
# registers, a few items validated and described in a given device state, and
# a method run and a short transfer.
# Each shown piece is whole JSON after a line that says what it is.
# Arguments, if any, go to ddhost instead: `scripts/run.sh serve` starts the
# device panel (the address to open is printed; Ctrl-C stops it).
set -euo pipefail
cd "$(dirname "$0")/.."

start=$SECONDS
scripts/setup.sh >&2
echo "building the module and ddhost in build/bin/ (one line a step) ..." >&2
scripts/preset-folder.sh default
cmake --preset default >/dev/null
log=build/run-build.log
# The panel's server, a program of its own, only when asked to serve.
serve=()
[ "${1:-}" != serve ] || serve=(ddhost-serve)
# Ninja's step lines, as "[done/all seconds] what", to stderr as they come;
# all of its output to the log.
set +e
NINJA_STATUS='[%f/%t %es] ' cmake --build build -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" \
  --target QGNVHPB153B0101 ddhost "${serve[@]}" 2>&1 | tee "$log" | grep --line-buffered -E '^\[[0-9]+/[0-9]+ ' >&2
status=${PIPESTATUS[0]}
set -e
if [ "$status" != 0 ]; then
  cat "$log" >&2
  exit 1
fi
echo "built in $((SECONDS - start)) s, set-up included" >&2
ddhost=build/bin/ddhost

if (($#)); then
  exec "$ddhost" "$@"
fi

# show WORDS ARGS...: a line of WORDS and the command, then what ddhost
# prints for ARGS; any exit status but 0 stops the script.
show() {
  shown 0 "$@"
}

# shown STATUS WORDS ARGS...: the same for an example that ends with that
# exit status on purpose (1: a run or a transfer that ends in error is shown
# whole, then says so); any other status stops the script.
shown() {
  local expected=$1 words=$2 status=0
  shift 2
  printf '\n== %s\n   ddhost %s\n' "$words" "$*"
  "$ddhost" "$@" || status=$?
  if ((status != expected)); then
    echo "run.sh: ddhost ended with exit status $status, not $expected" >&2
    exit 1
  fi
  if ((status != 0)); then printf '   (exit status %d, as expected)\n' "$status"; fi
}

show "The module information object's answers, one member per getter" \
  --compact info
show "The catalogue's blocks (without --kind: every item the module registers, with --relations also the relations)" \
  --compact catalogue --kind block
show "Validity in service access, display line 1 showing the volume flow: each item's answer, the variables read for it, the module's error reports" \
  --compact validity SENSVORTEXPARACALIBDIAMETER HMIFORMAT HMIPRIVATECODE id_trans02_st_rev read_id_directory \
  --set HMISTATELOCKING=61956 --set HMIASSIGNLINE=61457 --set id_num_of_trans_blocks=1
show "The physical block's tag while write locking is off, and its read command: every attribute set, and the variables read" \
  describe phys_tag_desc read_phys_tag_desc --set phys_write_locking=2457
show "The analog input's unit relation: its unit variable and the variables read again when the unit changes" \
  describe AI_1_OUT_SCALE_UNIT
show "A method run: after an upload, customer access saved, the private code is entered again; every builtin call, the values afterwards" \
  --compact run uploadVariablesPostWriteActions --set HMISTATELOCKING_BACKUP=61955 --set HMIPRIVATECODE=1234
shown 1 "A transfer: an upload that the host aborts once the device is unlocked; the saved access is entered again by the abort method (access codes never shown)" \
  --compact transfer upload --set HMISTATELOCKING=61955 --set HMIPRIVATECODE=1234 --abort-after 2
