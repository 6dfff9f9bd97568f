#!/usr/bin/env bash
# Runs ctest quietly: prints a line per failing test with its output, and the
# summary; the whole output goes to LOG (and every test's full output, as
# always, to the build folder's Testing/Temporary/LastTest.log).
#   scripts/ctest-quiet.sh LOG CTEST-ARGUMENTS...
# The exit status is ctest's.
set -euo pipefail
log=$1
shift
mkdir -p "$(dirname "$log")"
set +e
ctest --output-on-failure "$@" 2>&1 | tee "$log" |
  grep -Ev '^Test project |^Internal ctest changing |^ +Start +[0-9]+: |^ *[0-9]+/[0-9]+ Test +#[0-9]+: .* +Passed +[0-9.]+ sec$|^$'
status=${PIPESTATUS[0]}
set -e
echo "full log: $log"
exit "$status"
