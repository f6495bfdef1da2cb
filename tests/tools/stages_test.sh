#!/usr/bin/env bash
# The test command's stages and summary (tools/stages.sh) over real CTest
# runs of a small project of this test: a test that passes, one that fails,
# and one that skips (status 77). A skipped test is counted apart from the
# passed, and one that must run in its stage fails that stage, named in the
# stage's line of the summary; the closing line keeps the form CI reads.
#
#   stages_test.sh <cmake> <ctest> <tools/stages.sh>
set -euo pipefail
cmake="$1" ctest="$2" stages="$3"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

mkdir "$work/project"
cat > "$work/project/CMakeLists.txt" <<'EOF'
cmake_minimum_required(VERSION 3.25)
project(stages NONE)
enable_testing()
add_test(NAME passing COMMAND true)
add_test(NAME failing COMMAND false)
add_test(NAME lock_wait COMMAND sh -c "exit 77")
set_tests_properties(lock_wait PROPERTIES SKIP_RETURN_CODE 77)
EOF
"$cmake" -S "$work/project" -B "$work/build" -G Ninja > "$work/configure.log" 2>&1 \
  || { cat "$work/configure.log"; exit 1; }

# run <stage arguments...>: one stage of CTest over the tests named by the
# last argument, then the summary; its output in $out, status in $status.
run() {
  local tests="${*: -1}"
  status=0
  out="$(logs="$work/logs" bash -c '
    set -euo pipefail
    source "$1"
    shift
    stage "$@"
    summary' run "$stages" "${@:1:$#-1}" "$ctest" --test-dir "$work/build" -R "^($tests)\$" 2>&1)" || status=$?
}
mkdir "$work/logs"

# The stage's options, the tests it runs (by name); then its result and counts in the
# summary, the closing total, and the FAILED line ("-" for none).
while IFS='|' read -r options tests result counts total failed; do
  [ -n "$tests" ] || continue
  read -r -a given <<<"$options"
  case="stage ${options:-without options} over $tests"
  run "${given[@]}" ctest "the stage" "${tests// /|}"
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
|passing|passed|1 passed, 0 failed|1 passed, 0 failed|-
|passing failing|FAILED|1 passed, 1 failed|1 passed, 1 failed|the stage
|passing lock_wait|passed|1 passed, 0 failed, 1 skipped|1 passed, 0 failed, 1 skipped|-
--must-run lock_wait|passing lock_wait|FAILED|1 passed, 0 failed, 1 skipped; skipped but must run here: lock_wait|1 passed, 0 failed, 1 skipped|the stage
--must-run .*|passing lock_wait failing|FAILED|1 passed, 1 failed, 1 skipped; skipped but must run here: lock_wait|1 passed, 1 failed, 1 skipped|the stage
--must-run lock|passing lock_wait|passed|1 passed, 0 failed, 1 skipped|1 passed, 0 failed, 1 skipped|-
--must-run .*|passing|passed|1 passed, 0 failed|1 passed, 0 failed|-
EOF

[ "$failures" -eq 0 ] || exit 1
echo "stages: all cases passed"
