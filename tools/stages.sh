# shellcheck shell=bash
# The stages of the test command and their summary (sourced by tools/test.sh).
#
# stage runs one stage, names it as it starts, keeps its output in
# $logs/<log name>.log and reads its test counts from CTest's own record of
# each test it ran (tools/ctest_record.py), never from the console lines,
# which a test's output may imitate: the stage gives its command the path
# $FROSTRUN_JUNIT, where the command has CTest write that record
# (`ctest --output-junit "$FROSTRUN_JUNIT"`). A stage that runs no CTest
# leaves no record and shows libFuzzer's count, or none. Skipped and disabled
# tests are counted apart from the passed ones, as skipped; a test CTest
# could not start counts as failed, as CTest counts it, and a failed test
# fails its stage. A stage given --must-run fails when a test it had to run
# was skipped or disabled, naming the test, and when it ran no test at all
# or left no record. summary prints every stage, passed or failed, with its
# time and counts, then the total
#   tests: N passed, N failed[, N skipped]
# and, when anything failed, a last line FAILED: naming the stages; it
# returns non-zero then.
#
# The caller sets $logs (an existing folder) before the first stage.

here_stages="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
stage_names=() stage_results=() stage_counts=() stage_times=()
total_passed=0 total_failed=0 total_skipped=0
stages_start=$SECONDS

# stage [--must-run <pattern>] <log name> <title> <command...>
#   --must-run: the stage runs CTest; an extended regular expression: a
#   skipped or disabled test whose whole name it matches fails the stage
#   ('.*': every test must run), and so does a run of no test at all or
#   one that leaves no record.
stage() {
  local must_run="" must=""
  if [ "$1" = --must-run ]; then
    must_run="$2" must=1
    shift 2
  fi
  # shellcheck disable=SC2154 # $logs is the caller's
  local log="$logs/$1.log" title="$2" junit
  junit="$(cd "$logs" && pwd)/$1.junit.xml"
  shift 2
  local number=$((${#stage_names[@]} + 1)) start=$SECONDS status=0
  echo
  echo "==> stage $number: $title (started $(date +%H:%M:%S))"
  rm -f "$junit"
  FROSTRUN_JUNIT="$junit" "$@" 2>&1 | tee "$log" || status=$?
  local seconds=$((SECONDS - start)) count="" outcome name record=""
  local passed=0 failures=0 skipped=0 missed=() unreadable=""
  if [ -e "$junit" ]; then
    if record="$(python3 "$here_stages/ctest_record.py" "$junit" 2>&1)"; then
      while read -r outcome name; do
        case "$outcome" in
          passed) passed=$((passed + 1)) ;;
          failed) failures=$((failures + 1)) ;;
          skipped | disabled)
            skipped=$((skipped + 1))
            if [ -n "$must" ] && [[ "$name" =~ ^($must_run)$ ]]; then
              missed+=("$name$([ "$outcome" = skipped ] || echo " ($outcome)")")
            fi
            ;;
        esac
      done <<<"$record"
      count="$passed passed, $failures failed"
      [ "$skipped" -eq 0 ] || count="$count, $skipped skipped"
    else
      status=1 unreadable=1
      count="its CTest record unreadable"
      echo "==> stage $number: $record"
    fi
  fi
  total_passed=$((total_passed + passed))
  total_failed=$((total_failed + failures))
  total_skipped=$((total_skipped + skipped))
  # The record is the tests' own word: a failed test fails its stage even
  # when the command's status hides it.
  [ "$failures" -eq 0 ] || status=1
  if [ -n "$must" ] && [ -z "$unreadable" ] && [ $((passed + failures + skipped)) -eq 0 ]; then
    status=1
    if [ -e "$junit" ]; then
      count="no test ran, but its tests must run here"
    else
      count="no CTest record of its tests, but they must run here"
    fi
    echo "==> stage $number: $count"
  fi
  if [ ${#missed[@]} -gt 0 ]; then
    status=1
    local list
    list="$(printf ', %s' "${missed[@]}")"
    count="$count; did not run but must run here: ${list#, }"
    echo "==> stage $number: did not run, but must run here: ${list#, }"
  fi
  # libFuzzer's, in a stage that runs no CTest: "Done 123456 runs in 61
  # second(s)".
  local runs
  if [ -z "$must" ] && [ ! -e "$junit" ]; then
    runs="$(grep -o -E '^Done [0-9]+ runs' "$log" | tail -n 1 || true)"
    [ -z "$runs" ] || count="${runs#Done } without a finding"
  fi
  stage_names+=("$title")
  stage_results+=("$([ "$status" -eq 0 ] && echo passed || echo FAILED)")
  stage_counts+=("$count")
  stage_times+=("$(printf '%d min %02d s' $((seconds / 60)) $((seconds % 60)))")
  echo "==> stage $number: $title ${stage_results[-1]} in ${stage_times[-1]}"
}

# summary: every stage and the total; non-zero when a stage failed.
summary() {
  echo
  echo "==> summary (logs in $logs/)"
  local failed=() i
  for i in "${!stage_names[@]}"; do
    printf '  %-26s %-7s %-13s %s\n' "${stage_names[$i]}" "${stage_results[$i]}" "${stage_times[$i]}" "${stage_counts[$i]}"
    [ "${stage_results[$i]}" = passed ] || failed+=("${stage_names[$i]}")
  done
  local elapsed=$((SECONDS - stages_start))
  printf '  %-26s %-7s %d min %02d s\n' "all" "" $((elapsed / 60)) $((elapsed % 60))
  local skips=""
  [ "$total_skipped" -eq 0 ] || skips=", $total_skipped skipped"
  echo "tests: $total_passed passed, $total_failed failed$skips"
  if [ ${#failed[@]} -gt 0 ]; then
    local list
    list="$(printf ', %s' "${failed[@]}")"
    echo "FAILED: ${list#, }"
    return 1
  fi
}
