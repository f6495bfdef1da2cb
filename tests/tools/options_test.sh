#!/usr/bin/env bash
# Every combination of FROSTRUN_TESTS and FROSTRUN_BENCH configures, and gives
# the targets it asks for: the game always, the tests and the benchmarks only
# when they are on.
#
#   options_test.sh <cmake> <source folder>
set -euo pipefail
cmake="$1" source="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
for tests in ON OFF; do
  for bench in ON OFF; do
    build="$work/$tests-$bench"
    if ! "$cmake" -S "$source" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DFROSTRUN_TESTS="$tests" -DFROSTRUN_BENCH="$bench" > "$work/log" 2>&1; then
      echo "FAIL: tests $tests, benchmarks $bench does not configure:"
      tail -n 20 "$work/log"
      failures=$((failures + 1))
      continue
    fi
    targets="$("$cmake" --build "$build" --target help)"
    for check in "frostrun ON" "platform_tests $tests" "frostrun_math_bench $bench" "frostrun_real_frame_bench $bench"; do
      set -- $check
      has=OFF
      grep -q "^$1:" <<<"$targets" && has=ON
      if [ "$has" != "$2" ]; then
        echo "FAIL: tests $tests, benchmarks $bench: target $1 is $has, wanted $2"
        failures=$((failures + 1))
      fi
    done
  done
done
[ "$failures" -eq 0 ] || exit 1
echo "options: 4 combinations configure with their targets"
