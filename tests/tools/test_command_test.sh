#!/usr/bin/env bash
# The test command (tools/test.sh) wires each stage that runs CTest as one
# whose every test must run, with CTest's record where the stage reads it:
# the real tools/test.sh, tools/stages.sh and tools/windows/test.sh run in a
# copy of the repository's layout where every program they start is a
# stand-in (cmake, wine, the installers, the fuzzer) and ctest runs the real
# CTest over the small project in ctest_project/: one test that passes and one
# that skips. Each CTest stage must then run its own preset's tests, fail and
# name the skipped test; the others pass.
#
#   test_command_test.sh <cmake> <ctest> <source folder> <ctest_project folder>
set -euo pipefail
cmake="$1" ctest="$2" source="$3" project="$4"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

"$cmake" -S "$project" -B "$work/fixture" -G Ninja > "$work/configure.log" 2>&1 \
  || { cat "$work/configure.log"; exit 1; }

# The repository's layout: the scripts under test are the real ones.
root="$work/root"
mkdir -p "$root/tools/windows" "$work/bin"
for script in test.sh stages.sh ctest_record.py windows/test.sh; do
  ln -s "$source/tools/$script" "$root/tools/$script"
done
stand_in() { printf '#!/bin/sh\n%s\n' "$2" > "$1"; chmod +x "$1"; }
for script in deps.sh windows/deps.sh windows/build-deps.sh; do
  stand_in "$root/tools/$script" 'exit 0'
done
stand_in "$root/tools/fuzz.sh" 'echo "Done 7 runs in 60 second(s)"'
for program in wineserver wine cpack; do
  stand_in "$work/bin/$program" 'exit 0'
done
# shellcheck disable=SC2016 # the stand-ins' own words, expanded when they run
{
  stand_in "$work/bin/wineboot" 'mkdir -p "$WINEPREFIX"'
  # cmake: a preset's configure or build makes its build folder, no more.
  stand_in "$work/bin/cmake" 'while [ $# -gt 0 ]; do
  [ "$1" != --preset ] || mkdir -p "build/$2"
  shift
done'
  # xvfb-run: its options dropped, the command run as it is.
  stand_in "$work/bin/xvfb-run" 'while [ $# -gt 0 ]; do
  case "$1" in
    -a) shift ;;
    -s) shift 2 ;;
    *) break ;;
  esac
done
exec "$@"'
  # ctest: the call recorded with the stage's log name (from the record's
  # path), then the real CTest over the project's two tests, with the same
  # arguments but the preset.
  stand_in "$work/bin/ctest" 'record="${FROSTRUN_JUNIT:-}"
record="${record##*/}"
echo "${record%.junit.xml} $*" >> "$CALLS"
[ "$1" = --preset ] && shift 2
exec "$REAL_CTEST" --test-dir "$FIXTURE" -R "^(passing|lock_wait)\$" "$@"'
}
status=0
CALLS="$work/calls" REAL_CTEST="$ctest" FIXTURE="$work/fixture" PATH="$work/bin:$PATH" \
  bash "$root/tools/test.sh" > "$work/out" 2>&1 || status=$?

[ "$status" -ne 0 ] || fail "the test command passed, with a test skipped in every CTest stage"
# Every call of ctest: the stage it ran in, and its arguments.
expected_calls="asan --preset asan --output-junit $root/build/test-logs/asan.junit.xml
release --preset release --output-junit $root/build/test-logs/release.junit.xml
windows --preset windows --output-junit $root/build/test-logs/windows.junit.xml"
[ "$(cat "$work/calls" 2>/dev/null)" = "$expected_calls" ] \
  || fail "ctest calls:"$'\n'"$(cat "$work/calls" 2>/dev/null)"$'\n'"not:"$'\n'"$expected_calls"

# Each stage's line of the summary: its title, result and counts.
skipped="1 passed, 0 failed, 1 skipped; did not run but must run here: lock_wait"
while IFS='|' read -r title result counts; do
  line="$(grep -F "  $title  " "$work/out" | tail -n 1 || true)"
  [[ "$line" =~ ^\ \ (.*[^ ])\ +([A-Za-z]+)\ +[0-9]+\ min\ [0-9]+\ s\ +(.*)$ ]] \
    || { fail "$title: no summary line"; continue; }
  [ "${BASH_REMATCH[2]} ${BASH_REMATCH[3]}" = "$result $counts" ] \
    || fail "$title: '${BASH_REMATCH[2]} ${BASH_REMATCH[3]}', not '$result $counts'"
done <<EOF
packages|passed|
asan build and tests|FAILED|$skipped
release build and tests|FAILED|$skipped
play build|passed|
fuzz run|passed|7 runs without a finding
Windows build and tests|FAILED|$skipped
EOF
grep -qxF "tests: 3 passed, 0 failed, 3 skipped" "$work/out" \
  || fail "closing total: $(grep '^tests:' "$work/out")"
[ "$(tail -n 1 "$work/out")" = "FAILED: asan build and tests, release build and tests, Windows build and tests" ] \
  || fail "last line: $(tail -n 1 "$work/out")"

if [ "$failures" -ne 0 ]; then
  echo "--- the test command's output:"
  cat "$work/out"
  exit 1
fi
echo "test command: every CTest stage must run all its tests"
