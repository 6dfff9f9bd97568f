# Stage lines for the test scripts, which source this file:
#   stage NAME    ends the stage before (if any) and prints "== NAME"
#   stage_end     ends the present stage: prints "-- NAME: M:SS (CPU M:SS)"
#   stage_summary prints each stage's time and the total, as a table
#   background, await, background_stop: commands beside the stages (below)
# A stage's CPU time is what its programs used, user and system, on all
# processors together (every process of the stage: the script waits for
# them all).
# A script ends its last stage on exit (trap ... EXIT).
stage_name=""
stage_start=$SECONDS
stage_times=()
# Each row's name, and when it started and ended (microseconds; a background
# row: empty).
stage_names=()
stage_from=()
stage_to=()
stage_times_file=$(mktemp "${TMPDIR:-/tmp}/ddm-stages.XXXXXX")

# Sets stage_cpu_now to the CPU seconds the script's finished programs used so
# far. `times` runs in this shell (in a subshell it would see none of them);
# its second line is "XmY.YYYs XmZ.ZZZs", user and system.
stage_cpu() {
  times >"$stage_times_file"
  stage_cpu_now=$(awk 'NR == 2 { t = 0; for (i = 1; i <= 2; i++) { split($i, p, "m"); sub("s", "", p[2]);
                                  t += p[1] * 60 + p[2] }
                                 printf "%d\n", t }' "$stage_times_file")
}
stage_cpu
stage_cpu_start=$stage_cpu_now
stage_cpu_begin=$stage_cpu_now

# The clock in microseconds (whatever the locale's decimal mark).
stage_us() { echo "${EPOCHREALTIME//[!0-9]/}"; }
stage_start_us=$(stage_us)

stage_mmss() { printf '%d:%02d' $(($1 / 60)) $(($1 % 60)); }

stage_end() {
  [ -n "$stage_name" ] || return 0
  local s=$((SECONDS - stage_start)) cpu
  stage_cpu
  cpu=$((stage_cpu_now - stage_cpu_start))
  printf -- '-- %s: %s (CPU %s)\n' "$stage_name" "$(stage_mmss $s)" "$(stage_mmss $cpu)"
  stage_times+=("$(printf '%7s %8s  %s' "$(stage_mmss $s)" "$(stage_mmss $cpu)" "$stage_name")")
  stage_names+=("$stage_name")
  stage_from+=("$stage_start_us")
  stage_to+=("$(stage_us)")
  stage_name=""
}

stage() {
  stage_end
  stage_name=$1
  stage_start=$SECONDS
  stage_start_us=$(stage_us)
  stage_cpu
  stage_cpu_start=$stage_cpu_now
  echo "== $1"
}

stage_summary() {
  local s=$SECONDS cpu
  stage_cpu
  cpu=$((stage_cpu_now - stage_cpu_begin + background_cpu))
  rm -f "$stage_times_file"
  echo "== stage times (wall, CPU: user + system on all processors)"
  if ((background_cpu)); then
    echo "(a row \"in the background\" ran beside the stages it names, from its start to its end: the total's wall"
    echo "time is the other rows', its CPU time all of them)"
  fi
  printf '%7s %8s  %s\n' wall CPU stage
  printf '%s\n' "${stage_times[@]}"
  printf '%7s %8s  total\n' "$(stage_mmss $s)" "$(stage_mmss $cpu)"
}

# Commands in the background, beside the stages (what a stage leaves of the
# processors, they take):
#   background NAME COMMAND...  ends the present stage (if any) and starts the
#                               command (a script, or a function of the
#                               script) at the lowest priority (nice 19) in a
#                               process group of its own, its output to a log
#                               of its own; returns at once
#   await NAME                  a stage "waiting for: NAME" that lasts until
#                               the command ends; then prints the command's
#                               log and its line "-- NAME (in the background,
#                               beside STAGES): M:SS (CPU M:SS)", from its
#                               start to its end, and adds that row to the
#                               table; fails when the command failed
#   background_stop             ends every command started so and not awaited,
#                               each with its whole group (the script's EXIT
#                               trap calls it)
# The group is made by job control (set -m), not a session of its own: where
# the kernel weighs each session as one (autogroup), a new session would take
# as much of the processors as the stages do, whatever its nice. The command
# runs in a process forked twice, so that its processor time never reaches
# this shell's `times` (a stage counts its own programs alone): it measures
# its own, and the total adds it.
background_dir=""
background_cpu=0
declare -A background_group=() background_log=()

background() {
  local name=$1 dir started
  shift
  stage_end
  started=$(stage_us)
  [ -n "$background_dir" ] || background_dir=$(mktemp -d "${TMPDIR:-/tmp}/ddm-background.XXXXXX")
  dir=$background_dir/${#background_log[@]}
  mkdir "$dir"
  mkfifo "$dir/done"
  background_log[$name]=$dir
  echo "== $name (in the background; its output and time follow when it is awaited)"
  set -m
  (
    (
      renice -n 19 -p "$BASHPID" >/dev/null || true
      set +e
      (
        set -e
        "$@"
      ) >"$dir/log" 2>&1 </dev/null
      status=$?
      stage_times_file=$dir/times
      stage_cpu
      echo "$stage_cpu_now $started $(stage_us)" >"$dir/time"
      # Waits here until await reads it.
      echo "$status" >"$dir/done"
    ) &
  ) &
  background_group[$name]=$!
  set +m
  wait "${background_group[$name]}"
}

# A stage's name without its explanation.
stage_short() {
  local name=$1 prefix=""
  if [[ $name == "waiting for: "* ]]; then
    prefix="waiting for: "
    name=${name#"$prefix"}
  fi
  name=${name%% (*}
  echo "$prefix${name%%:*}"
}

await() {
  local name=$1 dir group status="" fifo wall=0 cpu=0 start=0 end=0 i beside=() list
  group=${background_group[$name]:?"await: nothing named \"$name\" runs in the background"}
  dir=${background_log[$name]}
  stage "waiting for: $name"
  # The fifo opened for reading and writing, so that opening it waits for
  # nobody; a group gone without a status was killed.
  exec {fifo}<>"$dir/done"
  until read -r -t 10 -u "$fifo" status; do
    kill -0 -- "-$group" 2>/dev/null || break
  done
  exec {fifo}<&-
  unset "background_group[$name]"
  stage_end
  cat "$dir/log"
  [ ! -f "$dir/time" ] || read -r cpu start end <"$dir/time"
  wall=$(((end - start + 500000) / 1000000))
  background_cpu=$((background_cpu + cpu))
  # The stages that ran while it did (but its own wait).
  for i in "${!stage_names[@]}"; do
    [ -n "${stage_from[$i]}" ] || continue
    [ "${stage_names[$i]}" != "waiting for: $name" ] || continue
    ((stage_from[i] < end && stage_to[i] > start)) || continue
    beside+=("$(stage_short "${stage_names[$i]}")")
  done
  list=$(printf '%s, ' "${beside[@]}")
  list=${list%, }
  name+=" (in the background${list:+, beside: $list})"
  [ "$status" = 0 ] || name+=" (failed)"
  printf -- '-- %s: %s (CPU %s)\n' "$name" "$(stage_mmss "$wall")" "$(stage_mmss "$cpu")"
  stage_times+=("$(printf '%7s %8s  %s' "$(stage_mmss "$wall")" "$(stage_mmss "$cpu")" "$name")")
  stage_names+=("$name")
  stage_from+=("")
  stage_to+=("")
  if [ -z "$status" ]; then
    echo "$name: ended without a status (killed)" >&2
    return 1
  fi
  [ "$status" = 0 ] || { echo "$name: status $status" >&2; return 1; }
}

background_stop() {
  local name
  for name in "${!background_group[@]}"; do
    kill -TERM -- "-${background_group[$name]}" 2>/dev/null || true
  done
  background_group=()
  [ -z "$background_dir" ] || rm -rf "$background_dir"
}
