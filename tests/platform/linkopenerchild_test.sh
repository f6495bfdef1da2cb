#!/usr/bin/env bash
# A program started from the game (the link opener, and whatever it leaves
# running, such as a browser) inherits the game's standard streams and
# nothing else: no copy of standard error that the game keeps for itself (a
# sanitizer build keeps three), so that a caller reading the game's standard
# error through a pipe sees it end when the game ends, while the browser
# lives on.
#
# Usage: linkopenerchild_test.sh PROGRAM (tests/platform/linkopenerchild.cpp)
set -u
program=$(realpath "$1")
work=$(mktemp -d)
helper= baseline=
cleanup() {
  for pid in $helper $baseline; do kill "$pid" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT
# The opener: leaves a helper with its standard streams on /dev/null (as a
# browser started in the background might), holding every other descriptor
# it was given, and tells its process id.
cat >"$work/xdg-open" <<'SCRIPT'
#!/bin/sh
exec 0</dev/null 1>/dev/null 2>&1
sleep 300 &
echo $! >"$1"
SCRIPT
chmod +x "$work/xdg-open"
failures=0
fail() { echo "FAIL: $*"; failures=1; }
held() { (cd "/proc/$1/fd" 2>/dev/null && ls | sort -n | tr '\n' ' '); }

# What the helper holds when the opener is started from this script: the
# descriptors every program started here inherits.
PATH=$work:$PATH xdg-open "$work/baseline"
baseline=$(cat "$work/baseline")
expected=$(held "$baseline")

# The game's standard error is a pipe that the caller reads to its end; the
# reader gives up after 60 s (the helper lives 300 s), long after a game
# that ends at once has ended.
PATH=$work:$PATH "$program" "$work/helper" 2>&1 >/dev/null | timeout 60 cat >"$work/errors"
statuses=("${PIPESTATUS[@]}")
helper=$(cat "$work/helper" 2>/dev/null)
[ -n "$helper" ] || fail "the opener did not run (status ${statuses[0]})"
[ "${statuses[0]}" -eq 0 ] || fail "the program's status: ${statuses[0]}: $(head -c 2000 "$work/errors")"
[ "${statuses[1]}" -eq 0 ] ||
  fail "the caller's pipe did not reach its end when the game ended (the reader's status ${statuses[1]})"
if [ -n "$helper" ]; then
  held=$(held "$helper")
  [ "$held" = "$expected" ] || {
    fail "the helper holds descriptors $held, not $expected:"
    ls -l "/proc/$helper/fd"
  }
fi
[ "$failures" -eq 0 ] && echo "link opener's child check passed"
exit "$failures"
