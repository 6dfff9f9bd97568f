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
