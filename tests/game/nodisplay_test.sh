#!/usr/bin/env bash
# Runs the real frostrun binary where there is no display at all (no DISPLAY,
# no WAYLAND_DISPLAY, no SDL_VIDEODRIVER): instead of running unseen on SDL's
# fallback driver it must end with the report and status 1, and soon.
# Argument: the frostrun executable (run from its folder, beside the atlas).
set -u
frostrun=$1
cd "$(dirname "$frostrun")" || exit 1
report=$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 60 "$frostrun" 2>&1 >/dev/null); status=$?
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
[ "$status" -ne 124 ] || fail "still running after 60 s"
[ "$status" -eq 1 ] || fail "status $status"
# The platform's libraries may say something of their own first (a Wayland
# probe complains about XDG_RUNTIME_DIR): find the report's first line.
first=$(printf '%s\n' "$report" | grep -m1 '^Exception@')
[[ "$first" =~ ^Exception@vela/window/window\.cpp\([0-9]+\):\ No\ display:\  ]] || fail "no report of no display: $report"
[[ "$first" == *"set DISPLAY"* && "$first" == *"SDL_VIDEODRIVER"* ]] || fail "no word on choosing a display or driver: '$first'"
[ "$(printf '%s\n' "$report" | grep -A1 -m1 '^Exception@' | sed -n 2p)" == "----------------" ] || fail "no stack trace follows: $report"
if [ "$failures" -ne 0 ]; then
  echo "$failures failed"; exit 1
fi
echo "no-display checks passed"
