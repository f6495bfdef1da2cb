#!/usr/bin/env bash
# Runs the real frostrun binary: the help text on standard output with status
# 0, and the report of a bad option on standard error with status 1, also
# when the output cannot be written.
# Arguments: the command that starts the game (an emulator may come first).
set -u
frostrun=("$@")
windows=""
[[ "${frostrun[-1]}" == *.exe ]] && windows=yes  # also under wine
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

# Help that cannot be written (a full disk, a closed standard output) is an
# error, reported with the system's reason.
for target in full closed; do
  if [ "$target" == full ]; then
    "${frostrun[@]}" --help >/dev/full 2>/tmp/frostrun_cli_err.$$; status=$?
    reason="No space left on device"
  else
    "${frostrun[@]}" --help >&- 2>/tmp/frostrun_cli_err.$$; status=$?
    reason="Bad file descriptor"
  fi
  first=$(head -n 1 /tmp/frostrun_cli_err.$$)
  [ "$status" -eq 1 ] || fail "help to a $target output: status $status"
  [[ "$first" =~ ^[A-Za-z]+@platform/[a-z]+\.cpp\([0-9]+\):\ Couldn\'t\ write\ to\ standard\ output:\ (.+)$ ]] ||
    fail "help to a $target output: first line '$first'"
  [ "${BASH_REMATCH[1]-}" == "$reason" ] || fail "help to a $target output: reason '$first'"
done

# Standard error a pipe whose reader has gone: the write fails, the status
# stays 1 (no death by SIGPIPE, 141). The pipe is a FIFO whose only reader is
# closed before the game starts. SIGPIPE is set to its default action for the
# game, whatever this script inherited. Without a display the message box
# that the failed write falls back to cannot show either. (Windows has no
# SIGPIPE.)
if [ -z "$windows" ]; then
  fifo=$(mktemp -u /tmp/frostrun_cli_fifo.XXXXXX)
  mkfifo "$fifo"
  exec {reader}<>"$fifo" {writer}>"$fifo" {reader}<&-
  rm -f "$fifo"
  env --default-signal=PIPE -u DISPLAY -u WAYLAND_DISPLAY "${frostrun[@]}" --x 2>&"$writer" >/dev/null; status=$?
  exec {writer}>&-
  [ "$status" -eq 1 ] || fail "--x with standard error a pipe without reader: status $status"
fi

out=$("${frostrun[@]}" -r 0 2>&1); status=$?
[ "$status" -eq 1 ] || fail "-r 0: status $status"
[[ "$out" == *"must be at least 1"* ]] || fail "-r 0: message '$out'"

rm -f /tmp/frostrun_cli_err.$$
if [ "$failures" -ne 0 ]; then
  echo "$failures failed"; exit 1
fi
echo "cli checks passed"
