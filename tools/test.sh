#!/usr/bin/env bash
# Installs what is missing, builds the sanitizer preset (AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs every test, builds the release preset
# (what players run, benchmarks included) and runs every test again there,
# builds the game alone as the play command does (no tests, no benchmarks),
# fuzzes the descriptor reader for a bounded time, then cross-builds for
# Windows and runs the tests there under wine (tools/windows/test.sh).
#
# Each stage is named as it starts, and its output is kept in
# build/test-logs/<stage>.log as well. A failed stage does not stop the
# others (a failed build skips only its own tests). The run ends with a
# summary: each stage, passed or failed, its test counts and its time; the
# last line is the total, or names the stages that failed. Exits non-zero
# when anything failed.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
logs="$root/build/test-logs"
mkdir -p "$logs"

names=() results=() counts=() times=()
total_passed=0 total_failed=0
start_all=$SECONDS

# stage <log name> <title> <command...>: runs one stage, keeping its output.
stage() {
  local log="$logs/$1.log" title="$2"
  shift 2
  local number=$((${#names[@]} + 1)) start=$SECONDS status=0
  echo
  echo "==> stage $number: $title (started $(date +%H:%M:%S))"
  "$@" 2>&1 | tee "$log" || status=$?
  local seconds=$((SECONDS - start)) count="" summary
  # CTest's closing line: "99% tests passed, 2 tests failed out of 345".
  while read -r summary; do
    local failed total
    failed="$(sed -E 's/.* ([0-9]+) tests? failed out of ([0-9]+).*/\1/' <<<"$summary")"
    total="$(sed -E 's/.* ([0-9]+) tests? failed out of ([0-9]+).*/\2/' <<<"$summary")"
    total_passed=$((total_passed + total - failed))
    total_failed=$((total_failed + failed))
    count="${count:+$count; }$((total - failed)) passed, $failed failed"
  done < <(grep -E '^[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" || true)
  # libFuzzer's: "Done 123456 runs in 61 second(s)".
  if runs="$(grep -o -E '^Done [0-9]+ runs' "$log" | tail -n 1)"; then
    count="${runs#Done } without a finding"
  fi
  names+=("$title")
  results+=("$([ "$status" -eq 0 ] && echo passed || echo FAILED)")
  counts+=("$count")
  times+=("$(printf '%d min %02d s' $((seconds / 60)) $((seconds % 60)))")
  echo "==> stage $number: $title ${results[-1]} in ${times[-1]}"
}

# <preset> build and tests: a failed build skips its tests.
preset() {
  cmake --preset "$1" >/dev/null && cmake --build --preset "$1" && ctest --preset "$1"
}

stage packages "packages" tools/deps.sh tools/packages-game.txt tools/packages-tests.txt
stage asan "asan build and tests" preset asan
stage release "release build and tests" preset release
stage play "play build" bash -c "cmake --preset play >/dev/null && cmake --build --preset play --target frostrun"
stage fuzz "fuzz run" tools/fuzz.sh 60
stage windows "Windows build and tests" tools/windows/test.sh

echo
echo "==> summary (logs in build/test-logs/)"
failed=()
for i in "${!names[@]}"; do
  printf '  %-26s %-7s %-13s %s\n' "${names[$i]}" "${results[$i]}" "${times[$i]}" "${counts[$i]}"
  [ "${results[$i]}" = passed ] || failed+=("${names[$i]}")
done
elapsed=$((SECONDS - start_all))
printf '  %-26s %-7s %d min %02d s\n' "all" "" $((elapsed / 60)) $((elapsed % 60))
echo "tests: $total_passed passed, $total_failed failed"
if [ ${#failed[@]} -gt 0 ]; then
  list="$(printf ', %s' "${failed[@]}")"
  echo "FAILED: ${list#, }"
  exit 1
fi
