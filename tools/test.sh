#!/usr/bin/env bash
# Installs what is missing, builds the sanitizer preset (AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs every test, builds the release preset
# (what players run, benchmarks included) and runs every test again there,
# fuzzes the descriptor reader for a bounded time, then cross-builds for
# Windows and runs the tests there under wine (tools/windows/test.sh). Exits
# non-zero when anything fails.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
tools/deps.sh
cmake --preset asan >/dev/null
cmake --build --preset asan
ctest --preset asan
cmake --preset release >/dev/null
cmake --build --preset release
ctest --preset release
tools/fuzz.sh 60
tools/windows/test.sh
