#!/usr/bin/env bash
# Builds the fuzz targets (preset fuzz: build-fuzz/, the targets alone),
# replays each target's corpus (fuzz/corpus/<target>/), then runs each target
# with the dictionary fuzz/ddm.dict, two at a time, in one of two modes:
# - fixed (the default, what CI runs): each target makes the number of runs
#   its row in the table below gives, from a fixed seed, starting from its
#   corpus alone. The same inputs are tried on every machine and every time,
#   so the stage fails only where the code changed, never by luck; the counts
#   take about 10 s per target on a fast machine, under three minutes on a
#   busy one. A budget bounds each run's time only to stop a
#   target gone slow (DDM_FUZZ_BUDGET): a run that reaches it stops there,
#   says so, and passes with the runs it made, so it lies far beyond what a
#   busy machine takes (a budget of 30 s cut five of the nine targets short
#   on a busy 8-core machine: it tried fewer inputs than an idle one).
# - timed (DDM_FUZZ_SECONDS=N): each target for N seconds from a random seed,
#   also reading the inputs earlier timed runs kept: to look for new findings.
#   scripts/fuzz.sh [TARGET...]     the targets (default: all nine)
#   DDM_FUZZ_SECONDS=N              the timed mode, N seconds per target (0: replay only)
#   DDM_FUZZ_SEED=S                 the fixed mode's seed (default 1)
#   DDM_FUZZ_JOBS=N                 targets run at the same time (default 2)
#   DDM_FUZZ_BUDGET=N               the fixed mode's seconds per target at most (default 900)
# Inputs the timed runs find go to build-fuzz/fuzz-corpus/<target>/, the fixed
# runs' to build-fuzz/fuzz-fixed/<target>/ (emptied first), never into the
# tree; an input that breaks a target is kept in build-fuzz/findings/ and the
# script fails. Each run's last line gives its executions per second and the
# coverage it reached (cov: edges, ft: features).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${DDM_FUZZ_SECONDS:-}
seed=${DDM_FUZZ_SEED:-1}
jobs=${DDM_FUZZ_JOBS:-2}

# The fixed mode's runs per target (about 10 s each at the rates of a fast
# machine), the longest first so that two at a time end close together.
# module_file hashes a copy of the module's loaded bytes twice an input. panel
# sends each input's requests to the panel and waits for its runs, and makes
# a new panel after each input that changed it: the new panel costs most of
# an input's time (a few tenths of a second of CPU under the sanitizers), so
# its runs are few too (the first 15 are its corpus);
# command_line reads a command line and
# judges values; json reads any bytes as the one JSON reader does;
# http_framing sends a stream of requests through a socket pair to the panel
# server's connection reader.
declare -A fixed_runs=([transfer]=9000 [fill_validity]=225000 [registry_store]=19000 [method_run]=170000
  [module_file]=1500 [panel]=20 [command_line]=8000 [json]=100000 [http_framing]=15000)
budget=${DDM_FUZZ_BUDGET:-900}
all_targets=(transfer fill_validity registry_store method_run module_file panel command_line json http_framing)
# A target's own options (after the common ones, which they override). The
# transfer's inputs are lists of values, and longer lists reach further:
# libFuzzer lets input lengths grow only while it finds nothing new, which
# kept them at the seeds' 168 bytes for minutes, so they may be as long as
# -max_len from the start. A panel's input may send two transfers and dozens
# of requests, a few tenths of a second or more on a busy machine: it has 120
# s. Each panel input reaches thousands of features, and libFuzzer's entropic
# schedule weighs every one after every run: without it the panel target
# makes three to four times the inputs a minute and reaches as much coverage.
declare -A own_options=([transfer]=-len_control=0 [panel]="-timeout=120 -entropic=0")
targets=("$@")
((${#targets[@]})) || targets=("${all_targets[@]}")
for t in "${targets[@]}"; do
  [ -n "${fixed_runs[$t]:-}" ] || { echo "fuzz: no target $t (targets: ${all_targets[*]})" >&2; exit 1; }
done

scripts/build.sh fuzz
bin=build-fuzz/fuzz
findings=build-fuzz/findings
mkdir -p "$findings"
# libFuzzer sets its own sanitizer options; these make a report stop the run.
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export ASAN_OPTIONS=detect_leaks=1
# The runs record no stack with each allocation: that cost a sixth to a
# quarter of the panel target's time, and a report still shows where the bad
# access was made. The look for leaks, and an input that breaks a target,
# run again with them, so that a report says where each block was made
# and freed.
run_options=malloc_context_size=0

echo "== fuzz: replaying the corpora"
for t in "${targets[@]}"; do
  if ! "$bin/fuzz_$t" -artifact_prefix="$findings/$t-" fuzz/corpus/"$t"/* >"$findings/$t-replay.log" 2>&1; then
    echo "fuzz: $t fails on its corpus:" >&2
    tail -n 40 "$findings/$t-replay.log" >&2
    exit 1
  fi
  echo "fuzz: $t: $(ls fuzz/corpus/"$t" | wc -l) inputs replayed"
done
[ "$seconds" != 0 ] || exit 0

if [ -n "$seconds" ]; then
  work=build-fuzz/fuzz-corpus
  echo "== fuzz: each target for $seconds s from a random seed, $jobs at a time"
else
  work=build-fuzz/fuzz-fixed
  echo "== fuzz: each target's fixed runs from seed $seed, $jobs at a time"
fi
# libFuzzer's look for leaks after an input costs more than the input (the
# host keeps what it records): the runs leave it out, and every input they
# kept is then run again with it.
# The fixed runs also leave out address randomization: where a target's
# coverage depends on addresses, the runs would part ways after a while.
fixed_start=()
if [ -z "$seconds" ] && setarch "$(uname -m)" -R true 2>/dev/null; then
  fixed_start=(setarch "$(uname -m)" -R)
fi
run() {
  local t=$1 mode start=() own=()
  [ -z "${own_options[$t]:-}" ] || read -r -a own <<<"${own_options[$t]}"
  if [ -n "$seconds" ]; then
    mode=(-max_total_time="$seconds")
  else
    # Nothing from an earlier run: the same start every time.
    rm -rf "${work:?}/$t"
    mode=(-runs="${fixed_runs[$t]}" -seed="$seed" -max_total_time="$budget")
    start=("${fixed_start[@]}")
  fi
  mkdir -p "$work/$t"
  ASAN_OPTIONS=$ASAN_OPTIONS:$run_options "${start[@]}" "$bin/fuzz_$t" "$work/$t" fuzz/corpus/"$t" -dict=fuzz/ddm.dict "${mode[@]}" -max_len=4096 \
    -timeout=20 -rss_limit_mb=2560 -detect_leaks=0 -print_final_stats=1 -artifact_prefix="$findings/$t-" "${own[@]}" \
    >"$findings/$t.log" 2>&1 &&
    "$bin/fuzz_$t" "$work/$t" -runs=0 -detect_leaks=1 -artifact_prefix="$findings/$t-" "${own[@]}" \
    >>"$findings/$t.log" 2>&1
}
failed=()
declare -A running=()  # process id -> target
finish_one() {
  local pid status=0 t
  wait -n -p pid "${!running[@]}" || status=$?
  t=${running[$pid]}
  unset "running[$pid]"
  if ((status == 0)); then
    local done made
    done=$(grep -E '^#[0-9]+[[:space:]]+DONE' "$findings/$t.log" | head -n 1)
    made=$(sed -n 's/^stat::number_of_executed_units: *//p' "$findings/$t.log" | head -n 1)
    if [ -z "$seconds" ] && [ -n "$made" ] && ((made < fixed_runs[$t])); then
      done+=" (the budget of $budget s ended it after $made of ${fixed_runs[$t]} runs)"
    fi
    echo "fuzz: $t: $done"
  else
    failed+=("$t")
    echo "fuzz: $t broke an invariant or crashed; the input is in $findings/:" >&2
    grep -E 'invariant broken|ERROR:|runtime error|Test unit written' "$findings/$t.log" | head -n 5 >&2 || true
    local input own=()
    input=$(sed -n 's/.*Test unit written to \(.*\)$/\1/p' "$findings/$t.log" | tail -n 1)
    if [ -n "$input" ] && [ -f "$input" ]; then
      [ -z "${own_options[$t]:-}" ] || read -r -a own <<<"${own_options[$t]}"
      "$bin/fuzz_$t" "${own[@]}" "$input" >"$findings/$t-report.log" 2>&1 || true
      echo "fuzz: the input run again, with every stack: $findings/$t-report.log" >&2
    fi
  fi
}
for t in "${targets[@]}"; do
  while ((${#running[@]} >= jobs)); do finish_one; done
  run "$t" &
  running[$!]=$t
done
while ((${#running[@]})); do finish_one; done
((${#failed[@]} == 0)) || { echo "fuzz: failed: ${failed[*]}" >&2; exit 1; }
