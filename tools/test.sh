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
# summary: each stage, passed or failed, its test counts (read from CTest's
# own record of each test; skipped and disabled tests apart) and its time;
# the last line is the total, or names the stages that failed. Every test
# must run in the stages that run CTest: a skipped or disabled one fails its
# stage, named there, and so does a run of no test. Exits non-zero when
# anything failed.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
logs="$root/build/test-logs"
mkdir -p "$logs"

# shellcheck source=tools/stages.sh
source "$root/tools/stages.sh"

# <preset> build and tests: a failed build skips its tests. CTest's record
# of each test goes where the stage counts it from ($FROSTRUN_JUNIT).
preset() {
  cmake --preset "$1" >/dev/null && cmake --build --preset "$1" \
    && ctest --preset "$1" --output-junit "$FROSTRUN_JUNIT"
}

# Every test must run in the stages that run CTest: one skipped there (the
# lock-wait test when it cannot take its locks, say) or disabled fails its
# stage, and so does a run of no test.
every='.*'
stage packages "packages" tools/deps.sh tools/packages-game.txt tools/packages-tests.txt
stage --must-run "$every" asan "asan build and tests" preset asan
stage --must-run "$every" release "release build and tests" preset release
stage play "play build" bash -c "cmake --preset play >/dev/null && cmake --build --preset play --target frostrun"
stage fuzz "fuzz run" tools/fuzz.sh 60
stage --must-run "$every" windows "Windows build and tests" tools/windows/test.sh

summary
