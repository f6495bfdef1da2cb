#!/usr/bin/env bash
# Runs the real frostrun binary where no display can be had: instead of
# running unseen on SDL's fallback driver it must end with the report and
# status 1, and soon.
#  - no display at all (no DISPLAY, no WAYLAND_DISPLAY, no SDL_VIDEODRIVER),
#    with each sound driver that cannot start as well as with none asked for:
#    SDL_Init then fails at audio and shuts video down again;
#  - DISPLAY naming an X server that is not there: the report names it.
# Argument: the frostrun executable (run from its folder, beside the atlas).
set -u
frostrun=$1
cd "$(dirname "$frostrun")" || exit 1
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# Runs frostrun with the given environment changes; sets $status and $first,
# the report's first line (the platform's libraries may say something of
# their own first: a Wayland probe complains about XDG_RUNTIME_DIR).
refused() {
  local label=$1; shift
  report=$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$@" timeout 60 "$frostrun" 2>&1 >/dev/null); status=$?
  [ "$status" -ne 124 ] || fail "$label: still running after 60 s"
  [ "$status" -eq 1 ] || fail "$label: status $status"
  first=$(printf '%s\n' "$report" | grep -m1 '^Exception@')
  [[ "$first" =~ ^Exception@vela/window/window\.cpp\([0-9]+\):\ No\ display:\  ]] || fail "$label: no report of no display: $report"
  [ "$(printf '%s\n' "$report" | grep -A1 -m1 '^Exception@' | sed -n 2p)" == "----------------" ] || fail "$label: no stack trace follows: $report"
}

for audio in "" dummy bogus pulseaudio pipewire jack; do
  label="no display, SDL_AUDIODRIVER='$audio'"
  if [ -z "$audio" ]; then refused "$label" -u SDL_AUDIODRIVER; else refused "$label" SDL_AUDIODRIVER="$audio"; fi
  [[ "$first" == *"set DISPLAY"* && "$first" == *"SDL_VIDEODRIVER"* ]] || fail "$label: no word on choosing a display or driver: '$first'"
done

# A display number with no server: neither its socket nor its lock file exists.
n=7300  # above the numbers the tests' own X servers take (from 0, from 99 down, the silent one from 900)
while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
refused "DISPLAY=:$n" DISPLAY=":$n" SDL_AUDIODRIVER=dummy
[[ "$first" == *"display ':$n' named by DISPLAY could not be opened"* ]] || fail "DISPLAY=:$n: the display is not named: '$first'"
[[ "$first" != *"set DISPLAY"* ]] || fail "DISPLAY=:$n: told to set DISPLAY, which is set: '$first'"

if [ "$failures" -ne 0 ]; then
  echo "$failures failed"; exit 1
fi
echo "no-display checks passed"
