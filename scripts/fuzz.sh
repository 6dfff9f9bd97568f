#!/usr/bin/env bash
# Builds the fuzz targets (preset fuzz: build-fuzz/, the targets alone),
# replays each target's corpus (fuzz/corpus/<target>/), then runs each target
# for a bounded time with the dictionary fuzz/ddm.dict, two at a time.
#   scripts/fuzz.sh [TARGET...]     the targets (default: all four)
#   DDM_FUZZ_SECONDS=N              seconds per target (default 45; 0: replay only)
#   DDM_FUZZ_JOBS=N                 targets run at the same time (default 2)
# Inputs the runs find go to build-fuzz/fuzz-corpus/<target>/, never into the
# tree; an input that breaks a target is kept in build-fuzz/findings/ and the
# script fails. Each run's last line gives its executions per second and the
# coverage it reached (cov: edges, ft: features).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${DDM_FUZZ_SECONDS:-45}
jobs=${DDM_FUZZ_JOBS:-2}
targets=("$@")
((${#targets[@]})) || targets=(fill_validity method_run transfer registry_store)

scripts/build.sh fuzz
bin=build-fuzz/fuzz
work=build-fuzz/fuzz-corpus
findings=build-fuzz/findings
mkdir -p "$findings"
# libFuzzer sets its own sanitizer options; these make a report stop the run.
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export ASAN_OPTIONS=detect_leaks=1

echo "== fuzz: replaying the corpora"
for t in "${targets[@]}"; do
  if ! "$bin/fuzz_$t" -artifact_prefix="$findings/$t-" fuzz/corpus/"$t"/* >"$findings/$t-replay.log" 2>&1; then
    echo "fuzz: $t fails on its corpus:" >&2
    tail -n 40 "$findings/$t-replay.log" >&2
    exit 1
  fi
  echo "fuzz: $t: $(ls fuzz/corpus/"$t" | wc -l) inputs replayed"
done
((seconds > 0)) || exit 0

echo "== fuzz: each target for $seconds s, $jobs at a time"
# libFuzzer's look for leaks after an input costs more than the input (the
# host keeps what it records): the timed run leaves it out, and every input
# it kept is then run again with it.
run() {
  local t=$1
  mkdir -p "$work/$t"
  "$bin/fuzz_$t" "$work/$t" fuzz/corpus/"$t" -dict=fuzz/ddm.dict -max_total_time="$seconds" -max_len=4096 \
    -timeout=20 -rss_limit_mb=2560 -detect_leaks=0 -print_final_stats=1 -artifact_prefix="$findings/$t-" \
    >"$findings/$t.log" 2>&1 &&
    "$bin/fuzz_$t" "$work/$t" -runs=0 -detect_leaks=1 -artifact_prefix="$findings/$t-" >>"$findings/$t.log" 2>&1
}
failed=()
pids=()
names=()
finish() {
  local i=$1 t=${names[$1]}
  if wait "${pids[$i]}"; then
    echo "fuzz: $t: $(grep -E '^#[0-9]+[[:space:]]+DONE' "$findings/$t.log" | head -n 1)"
  else
    failed+=("$t")
    echo "fuzz: $t broke an invariant or crashed; the input is in $findings/:" >&2
    grep -E 'invariant broken|ERROR:|runtime error|Test unit written' "$findings/$t.log" | head -n 5 >&2 || true
  fi
}
for t in "${targets[@]}"; do
  if ((${#pids[@]} >= jobs)); then
    finish 0
    pids=("${pids[@]:1}")
    names=("${names[@]:1}")
  fi
  run "$t" &
  pids+=($!)
  names+=("$t")
done
for i in "${!pids[@]}"; do finish "$i"; done
((${#failed[@]} == 0)) || { echo "fuzz: failed: ${failed[*]}" >&2; exit 1; }
