#!/usr/bin/env bash
# Runs a program that breaks a sanitizer's rule inside a capture of standard
# error (sanitizer builds only); its standard error must hold the report.
#   address PROGRAM: a heap overflow; the program must be stopped.
#   undefined-stopping PROGRAM IMAGE: a signed overflow inside a decode, in
#     code that stops at the report; the program must be stopped.
#   undefined-recovering PROGRAM IMAGE: the same in code that goes on; the
#     decode must succeed and the program's line written to descriptor 2
#     after it must reach its standard error too.
#   undefined-then-address PROGRAM IMAGE then-heap: the same, going on, and
#     then a heap overflow in that decode; the program must be stopped, and
#     both reports must be there.
set -u
kind=$1
shift
errors=$(mktemp)
output=$(mktemp)
trap 'rm -f "$errors" "$output"' EXIT
timeout 120 "$@" >"$output" 2>"$errors"; status=$?
failures=0
fail() { echo "FAIL ($kind): $*"; failures=1; }
stopped() { [ "$status" -ne 0 ] && [ "$status" -ne 124 ] || fail "status $status, not stopped"; }
reported() {
  grep -q "$1" "$errors" || { fail "no report on standard error:"; head -c 2000 "$errors"; }
}
case $kind in
  address)
    stopped
    reported 'ERROR: AddressSanitizer: heap-buffer-overflow' ;;
  undefined-stopping)
    stopped
    reported 'runtime error: signed integer overflow' ;;
  undefined-recovering)
    [ "$status" -eq 0 ] || fail "status $status"
    reported 'runtime error: signed integer overflow'
    grep -qx 'decoded' "$output" || fail "the decode: $(head -c 500 "$output")"
    grep -qx 'written to descriptor 2 after the decode' "$errors" ||
      { fail "descriptor 2 is not the real standard error after the decode:"; head -c 2000 "$errors"; } ;;
  undefined-then-address)
    stopped
    reported 'runtime error: signed integer overflow'
    reported 'ERROR: AddressSanitizer: heap-buffer-overflow' ;;
  *) fail "unknown kind" ;;
esac
[ "$failures" -eq 0 ] && echo "sanitizer report check ($kind) passed"
exit "$failures"
