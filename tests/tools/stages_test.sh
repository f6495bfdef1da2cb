#!/usr/bin/env bash
# The test command's stages and summary (tools/stages.sh) over real CTest
# runs of the small project in ctest_project/: a test of each outcome, and a
# failing test whose output imitates CTest's console lines and its record.
# The counts come from CTest's record of each test, whatever the console
# shows; skipped and disabled tests are counted apart from the passed, and
# one that must run in its stage fails that stage, named in the stage's line
# of the summary, as does a stage that must run tests and runs none or leaves
# no record; the closing line keeps the form CI reads.
#
#   stages_test.sh <cmake> <ctest> <tools/stages.sh> <ctest_project folder>
set -euo pipefail
cmake="$1" ctest="$2" stages="$3" project="$4"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

"$cmake" -S "$project" -B "$work/build" -G Ninja > "$work/configure.log" 2>&1 \
  || { cat "$work/configure.log"; exit 1; }

# run <stage options...> <command> <tests>: one stage, then the summary; its
# output in $out, status in $status. The command is
#   record   CTest over the tests named, its record where the stage says
#   console  the same, without the record
#   hidden   the same as record, its status hidden (a stage of more commands)
#   none     no CTest at all
#   garbage  no CTest, and a file that is no record where the record goes
# and the tests are named by their whole names, "|" between them.
run() {
  local command="${*: -2:1}" tests="${*: -1}"
  status=0
  out="$(logs="$work/logs" bash -c '
    set -euo pipefail
    source "$1"
    ctest="$2" build="$3" tests="$4" command="$5"
    shift 5
    each() {
      case "$command" in
        record) "$ctest" --test-dir "$build" --output-on-failure -R "^($tests)\$" --output-junit "$FROSTRUN_JUNIT" ;;
        console) "$ctest" --test-dir "$build" --output-on-failure -R "^($tests)\$" ;;
        hidden) "$ctest" --test-dir "$build" -R "^($tests)\$" --output-junit "$FROSTRUN_JUNIT" || true ;;
        none) true ;;
        garbage) echo "100% tests passed, 0 tests failed out of 1" > "$FROSTRUN_JUNIT" ;;
      esac
    }
    stage "$@" ctest "the stage" each
    summary' run "$stages" "$ctest" "$work/build" "$tests" "$command" "${@:1:$#-2}" 2>&1)" || status=$?
}
mkdir "$work/logs"

# The stage's options, its command, the tests it runs ("-": none named); then
# its result and counts in the summary, the closing total, and the FAILED
# line ("-" for none).
while IFS='|' read -r options command tests result counts total failed; do
  [ -n "$command" ] || continue
  read -r -a given <<<"$options"
  case="stage ${options:-without options}, $command over $tests"
  run "${given[@]}" "$command" "${tests// /|}"
  line="$(grep -E '^  the stage ' <<<"$out" || true)"
  [[ "$line" =~ ^\ \ the\ stage\ +([A-Za-z]+)\ +[0-9]+\ min\ [0-9]+\ s\ +(.*)$ ]] \
    || { fail "$case: no summary line for the stage: $out"; continue; }
  [ "${BASH_REMATCH[1]}" = "$result" ] || fail "$case: the stage ${BASH_REMATCH[1]}, not $result"
  [ "${BASH_REMATCH[2]}" = "$counts" ] || fail "$case: counts '${BASH_REMATCH[2]}', not '$counts'"
  grep -qxF "tests: $total" <<<"$out" || fail "$case: closing total: $(grep '^tests:' <<<"$out")"
  if [ "$failed" = - ]; then
    [ "$status" -eq 0 ] || fail "$case: status $status"
    grep -q '^FAILED:' <<<"$out" && fail "$case: $(grep '^FAILED:' <<<"$out")"
  else
    [ "$status" -ne 0 ] || fail "$case: status 0"
    [ "$(tail -n 1 <<<"$out")" = "FAILED: $failed" ] || fail "$case: last line: $(tail -n 1 <<<"$out")"
  fi
done <<'EOF'
|record|passing|passed|1 passed, 0 failed|1 passed, 0 failed|-
|record|passing failing|FAILED|1 passed, 1 failed|1 passed, 1 failed|the stage
|record|passing lock_wait|passed|1 passed, 0 failed, 1 skipped|1 passed, 0 failed, 1 skipped|-
|record|passing skipped_by_output|passed|1 passed, 0 failed, 1 skipped|1 passed, 0 failed, 1 skipped|-
|record|passing off|passed|1 passed, 0 failed, 1 skipped|1 passed, 0 failed, 1 skipped|-
|hidden|passing failing|FAILED|1 passed, 1 failed|1 passed, 1 failed|the stage
|record|passing unstartable|FAILED|1 passed, 1 failed|1 passed, 1 failed|the stage
|record|passing imitating|FAILED|1 passed, 1 failed|1 passed, 1 failed|the stage
|record|no_such_test|passed|0 passed, 0 failed|0 passed, 0 failed|-
|console|passing|passed||0 passed, 0 failed|-
--must-run lock_wait|record|passing lock_wait|FAILED|1 passed, 0 failed, 1 skipped; did not run but must run here: lock_wait|1 passed, 0 failed, 1 skipped|the stage
--must-run .*|record|passing off|FAILED|1 passed, 0 failed, 1 skipped; did not run but must run here: off (disabled)|1 passed, 0 failed, 1 skipped|the stage
--must-run .*|record|passing failing lock_wait skipped_by_output off|FAILED|1 passed, 1 failed, 3 skipped; did not run but must run here: lock_wait, skipped_by_output, off (disabled)|1 passed, 1 failed, 3 skipped|the stage
--must-run lock|record|passing lock_wait|passed|1 passed, 0 failed, 1 skipped|1 passed, 0 failed, 1 skipped|-
--must-run .*|record|passing|passed|1 passed, 0 failed|1 passed, 0 failed|-
--must-run .*|record|passing imitating|FAILED|1 passed, 1 failed|1 passed, 1 failed|the stage
--must-run .*|record|no_such_test|FAILED|no test ran, but its tests must run here|0 passed, 0 failed|the stage
--must-run .*|console|passing|FAILED|no CTest record of its tests, but they must run here|0 passed, 0 failed|the stage
--must-run .*|none|-|FAILED|no CTest record of its tests, but they must run here|0 passed, 0 failed|the stage
--must-run .*|garbage|-|FAILED|its CTest record unreadable|0 passed, 0 failed|the stage
EOF

[ "$failures" -eq 0 ] || exit 1
echo "stages: all cases passed"
