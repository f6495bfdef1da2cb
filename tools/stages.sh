# shellcheck shell=bash
# The stages of the test command and their summary (sourced by tools/test.sh).
#
# stage runs one stage, names it as it starts, keeps its output in
# $logs/<log name>.log and reads its test counts from that output: CTest's
# closing lines, the tests CTest lists as skipped, libFuzzer's last line.
# Skipped tests are counted apart from the passed ones (CTest counts them as
# passed), and a stage given --must-run fails when a test it had to run was
# skipped, naming the test. summary prints every stage, passed or failed,
# with its time and counts, then the total
#   tests: N passed, N failed[, N skipped]
# and, when anything failed, a last line FAILED: naming the stages; it
# returns non-zero then.
#
# The caller sets $logs (an existing folder) before the first stage.

stage_names=() stage_results=() stage_counts=() stage_times=()
total_passed=0 total_failed=0 total_skipped=0
stages_start=$SECONDS

# stage [--must-run <pattern>] <log name> <title> <command...>
#   --must-run: an extended regular expression; a skipped test whose whole
#   name it matches fails the stage ('.*': every test must run).
stage() {
  local must_run=""
  if [ "$1" = --must-run ]; then
    must_run="$2"
    shift 2
  fi
  # shellcheck disable=SC2154 # $logs is the caller's
  local log="$logs/$1.log" title="$2"
  shift 2
  local number=$((${#stage_names[@]} + 1)) start=$SECONDS status=0
  echo
  echo "==> stage $number: $title (started $(date +%H:%M:%S))"
  "$@" 2>&1 | tee "$log" || status=$?
  local seconds=$((SECONDS - start)) count="" line failed total name skipped=() missed=()
  # CTest lists the tests that did not run under "The following tests did
  # not run:", a skipped one as "  12 - tools_deps (Skipped)".
  while read -r name; do
    skipped+=("$name")
    if [ -n "$must_run" ] && [[ "$name" =~ ^($must_run)$ ]]; then
      missed+=("$name")
    fi
  done < <(sed -n -E '/^The following tests did not run:$/,/^$/ s/^[[:space:]]+[0-9]+ - (.+) \(Skipped\)$/\1/p' "$log")
  # CTest's closing lines: "99% tests passed, 2 tests failed out of 345";
  # its "passed" include the skipped.
  local passed=0 failures=0 ran=""
  while read -r line; do
    failed="$(sed -E 's/.* ([0-9]+) tests? failed out of ([0-9]+).*/\1/' <<<"$line")"
    total="$(sed -E 's/.* ([0-9]+) tests? failed out of ([0-9]+).*/\2/' <<<"$line")"
    passed=$((passed + total - failed))
    failures=$((failures + failed))
    ran=1
  done < <(grep -E '^[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" || true)
  [ -z "$ran" ] || passed=$((passed - ${#skipped[@]}))
  total_passed=$((total_passed + passed))
  total_failed=$((total_failed + failures))
  total_skipped=$((total_skipped + ${#skipped[@]}))
  if [ -n "$ran" ]; then
    count="$passed passed, $failures failed"
    [ ${#skipped[@]} -eq 0 ] || count="$count, ${#skipped[@]} skipped"
  fi
  if [ ${#missed[@]} -gt 0 ]; then
    status=1
    local list
    list="$(printf ', %s' "${missed[@]}")"
    count="$count; skipped but must run here: ${list#, }"
    echo "==> stage $number: skipped, but must run here: ${list#, }"
  fi
  # libFuzzer's: "Done 123456 runs in 61 second(s)".
  local runs
  if runs="$(grep -o -E '^Done [0-9]+ runs' "$log" | tail -n 1)"; then
    count="${runs#Done } without a finding"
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
