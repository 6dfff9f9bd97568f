#!/usr/bin/env bash
# Sets up, builds and shows the module at work in the reference host: the
# catalogue it registers, and a few items described and validated in a given
# device state. Arguments, if any, go to ddhost instead.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh >&2
scripts/build.sh build >&2
ddhost=build/tools/ddhost

if (($#)); then
  exec "$ddhost" "$@"
fi

echo "== catalogue (first items of 1045)"
"$ddhost" catalogue --relations | head -40
echo "== validity in service access, display line 1 showing the volume flow"
"$ddhost" validity SENSVORTEXPARACALIBDIAMETER HMIFORMAT HMIPRIVATECODE id_trans02_st_rev read_id_directory \
  --set HMISTATELOCKING=61956 --set HMIASSIGNLINE=61457 --set id_num_of_trans_blocks=1
