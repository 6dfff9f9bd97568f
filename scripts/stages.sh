# Stage lines for the test scripts, which source this file:
#   stage NAME    ends the stage before (if any) and prints "== NAME"
#   stage_end     ends the present stage: prints "-- NAME: M:SS (CPU M:SS)"
#   stage_summary prints each stage's time and the total, as a table
# A stage's CPU time is what its programs used, user and system, on all
# processors together (every process of the stage: the script waits for
# them all).
# A script ends its last stage on exit (trap ... EXIT).
stage_name=""
stage_start=$SECONDS
stage_times=()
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

stage_mmss() { printf '%d:%02d' $(($1 / 60)) $(($1 % 60)); }

stage_end() {
  [ -n "$stage_name" ] || return 0
  local s=$((SECONDS - stage_start)) cpu
  stage_cpu
  cpu=$((stage_cpu_now - stage_cpu_start))
  printf -- '-- %s: %s (CPU %s)\n' "$stage_name" "$(stage_mmss $s)" "$(stage_mmss $cpu)"
  stage_times+=("$(printf '%7s %8s  %s' "$(stage_mmss $s)" "$(stage_mmss $cpu)" "$stage_name")")
  stage_name=""
}

stage() {
  stage_end
  stage_name=$1
  stage_start=$SECONDS
  stage_cpu
  stage_cpu_start=$stage_cpu_now
  echo "== $1"
}

stage_summary() {
  local s=$SECONDS cpu
  stage_cpu
  cpu=$((stage_cpu_now - stage_cpu_begin))
  rm -f "$stage_times_file"
  echo "== stage times (wall, CPU: user + system on all processors)"
  printf '%7s %8s  %s\n' wall CPU stage
  printf '%s\n' "${stage_times[@]}"
  printf '%7s %8s  total\n' "$(stage_mmss $s)" "$(stage_mmss $cpu)"
}

# Stages side by side (what one leaves of the processors, another takes):
#   stage_job NAME COMMAND...  starts the command (a script, or a function
#                              of the script) in the background, its output
#                              kept apart; the command may itself call
#                              stage/stage_end for stages in it, one after
#                              another
#   stage_wait                 waits for every job started so, then prints
#                              each one's output in the order they were
#                              started; fails when one failed
# A job's CPU time is its own programs'. Jobs are started and waited for
# between foreground stages, as a group: a foreground stage would count
# the CPU of a job that ended meanwhile.
stage_jobs=()

stage_job() {
  local name=$1 dir
  shift
  stage_end
  dir=$(mktemp -d "${TMPDIR:-/tmp}/ddm-stage.XXXXXX")
  echo "== $name (started; its output follows when it ends)"
  (
    set +e
    (
      set -e
      before=${#stage_times[@]}
      stage_name=""
      stage_rows() {
        status=$?
        ((status == 0)) || [ -z "$stage_name" ] || stage_name+=" (failed)"
        stage_end
        printf '%s\n' "${stage_times[@]:$before}" >"$dir/rows"
      }
      trap stage_rows EXIT
      stage "$name"
      "$@"
    ) >"$dir/log" 2>&1 </dev/null
    echo $? >"$dir/status"
  ) &
  stage_jobs+=("$!|$name|$dir")
}

stage_wait() {
  local job pid name dir status failed=()
  for job in "${stage_jobs[@]}"; do
    IFS='|' read -r pid name dir <<<"$job"
    wait "$pid" || true
    status=1
    [ -f "$dir/status" ] && read -r status <"$dir/status"
    cat "$dir/log"
    [ -f "$dir/rows" ] && mapfile -t -O "${#stage_times[@]}" stage_times <"$dir/rows"
    ((status == 0)) || failed+=("$name")
    rm -rf "$dir"
  done
  stage_jobs=()
  stage_cpu
  stage_cpu_start=$stage_cpu_now
  ((${#failed[@]} == 0)) || { printf 'failed: %s\n' "${failed[@]}" >&2; return 1; }
}

# Ends the jobs still running (on the script's way out after a failure):
# each job's processes, whatever they started.
stage_kill_jobs() {
  local job pid
  for job in "${stage_jobs[@]}"; do
    pid=${job%%|*}
    pkill -TERM -P "$pid" 2>/dev/null || true
    kill -TERM "$pid" 2>/dev/null || true
  done
}
