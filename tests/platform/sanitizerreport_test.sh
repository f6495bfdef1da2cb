#!/usr/bin/env bash
# Runs a program that overflows a heap block inside a capture of standard
# error (sanitizer builds only): it must be stopped, and its standard error
# must hold AddressSanitizer's report.
# Argument: the program.
set -u
errors=$(mktemp)
trap 'rm -f "$errors"' EXIT
timeout 120 "$1" >/dev/null 2>"$errors"; status=$?
failures=0
[ "$status" -ne 0 ] && [ "$status" -ne 124 ] || { echo "FAIL: status $status"; failures=1; }
grep -q 'ERROR: AddressSanitizer: heap-buffer-overflow' "$errors" ||
  { echo "FAIL: no report on standard error:"; head -c 2000 "$errors"; failures=1; }
[ "$failures" -eq 0 ] && echo "sanitizer report check passed"
exit "$failures"
