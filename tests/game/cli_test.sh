#!/usr/bin/env bash
# Runs the real frostrun binary: the help text on standard output with status
# 0, and the report of a bad option on standard error with status 1.
# Arguments: the command that starts the game (an emulator may come first).
set -u
frostrun=("$@")
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

expected_help=$'frostrun\n-s      --scale \n-f --fullscreen \n-b     --blurry \n-r      --speed \n-h       --help This help information.'
for flag in --help -h; do
  out=$("${frostrun[@]}" "$flag" 2>/tmp/frostrun_cli_err.$$); status=$?
  [ "$status" -eq 0 ] || fail "$flag: status $status"
  [ "$out" == "$expected_help" ] || fail "$flag: help text differs: $(printf '%q' "$out")"
  [ ! -s /tmp/frostrun_cli_err.$$ ] || fail "$flag: wrote to standard error"
  # Command substitution drops the final line feed: check it on its own.
  [ "$("${frostrun[@]}" "$flag" | tail -c 1 | od -An -tx1 | tr -d ' ')" == "0a" ] || fail "$flag: no final line feed"
done

report=$("${frostrun[@]}" --x 2>&1 >/dev/null); status=$?
[ "$status" -eq 1 ] || fail "--x: status $status"
first=$(printf '%s\n' "$report" | sed -n 1p)
second=$(printf '%s\n' "$report" | sed -n 2p)
third=$(printf '%s\n' "$report" | sed -n 3p)
[[ "$first" =~ ^[A-Za-z]+@platform/[a-z]+\.cpp\([0-9]+\):\ Unrecognized\ option\ --x$ ]] || fail "--x: first line '$first'"
[ "$second" == "----------------" ] || fail "--x: second line '$second'"
[ -n "$third" ] || fail "--x: no stack trace"
[[ "$report" =~ \ at\ [a-z/]+\.(cpp|hpp):[0-9]+ ]] || fail "--x: no frame of the trace names our source file and line"
source_root=$(cd "$(dirname "$0")/../.." && pwd)
[[ "$report" != *"$source_root"* ]] || fail "--x: the report names the build machine's path"

out=$("${frostrun[@]}" -r 0 2>&1); status=$?
[ "$status" -eq 1 ] || fail "-r 0: status $status"
[[ "$out" == *"must be at least 1"* ]] || fail "-r 0: message '$out'"

rm -f /tmp/frostrun_cli_err.$$
if [ "$failures" -ne 0 ]; then
  echo "$failures failed"; exit 1
fi
echo "cli checks passed"
