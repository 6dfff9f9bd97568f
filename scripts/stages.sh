# Stage lines for the test scripts, which source this file:
#   stage NAME    ends the stage before (if any) and prints "== NAME"
#   stage_end     ends the present stage: prints "-- NAME: M:SS"
#   stage_summary prints each stage's time and the total, as a table
# A script ends its last stage on exit (trap ... EXIT).
stage_name=""
stage_start=$SECONDS
stage_times=()

stage_end() {
  [ -n "$stage_name" ] || return 0
  local s=$((SECONDS - stage_start))
  printf -- '-- %s: %d:%02d\n' "$stage_name" $((s / 60)) $((s % 60))
  stage_times+=("$(printf '%4d:%02d  %s' $((s / 60)) $((s % 60)) "$stage_name")")
  stage_name=""
}

stage() {
  stage_end
  stage_name=$1
  stage_start=$SECONDS
  echo "== $1"
}

stage_summary() {
  local s=$SECONDS
  echo "== stage times"
  printf '%s\n' "${stage_times[@]}"
  printf '%4d:%02d  total\n' $((s / 60)) $((s % 60))
}
