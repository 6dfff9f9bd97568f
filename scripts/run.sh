#!/usr/bin/env bash
# Sets up, builds and shows the module at work in the reference host: its
# information, the catalogue it registers, a few items validated and
# described in a given device state. Arguments, if any, go to ddhost instead.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh >&2
scripts/build.sh build >&2
ddhost=build/tools/ddhost

if (($#)); then
  exec "$ddhost" "$@"
fi

out=$(mktemp)
trap 'rm -f "$out"' EXIT
# The first lines of what a ddhost command prints.
first() {
  local lines=$1
  shift
  "$ddhost" "$@" >"$out"
  head -n "$lines" "$out"
  echo "  ... ($(wc -l <"$out") lines in all)"
}

echo "== module information"
first 16 info
echo "== catalogue and relations"
first 30 catalogue --relations
echo "== validity in service access, display line 1 showing the volume flow"
"$ddhost" validity SENSVORTEXPARACALIBDIAMETER HMIFORMAT HMIPRIVATECODE id_trans02_st_rev read_id_directory \
  --set HMISTATELOCKING=61956 --set HMIASSIGNLINE=61457 --set id_num_of_trans_blocks=1
echo "== the physical block's tag while write locking is off, and its read command"
"$ddhost" describe phys_tag_desc read_phys_tag_desc --set phys_write_locking=2457
echo "== the analog input's output unit"
first 40 describe func1_AI_out_unit
