#!/usr/bin/env bash
# Runs the real frostrun binary with a video driver asked for by
# SDL_VIDEODRIVER (x11, wayland) where that driver cannot open its display:
# the report must say "No display", name the driver and the display it looks
# for, and end with status 1, soon. Each driver meets each of:
#  - DISPLAY naming an X display number with no server;
#  - no display variable set at all;
#  - a real X server (an Xvfb started here with -auth) that refuses this
#    client: XAUTHORITY holds another cookie;
#  - WAYLAND_DISPLAY naming no socket in a private XDG_RUNTIME_DIR.
# What must not change: with the right cookie the x11 driver opens the game's
# window on that server, and the dummy driver (no OpenGL) still ends with
# "Couldn't create window!".
# Argument: the frostrun executable (run from its folder, beside the atlas).
set -u
frostrun=$(realpath "$1")
supp=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/lsan.supp
cd "$(dirname "$frostrun")" || exit 1
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
deadline=60  # seconds; only a hang reaches it

work=$(mktemp -d)
runtime=$work/runtime
mkdir -m 700 "$runtime"
xvfb=
game=
cleanup() {
  [ -z "$game" ] || kill -KILL "$game" 2>/dev/null
  [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# The X server: it reads every cookie of its -auth file whatever display it
# is filed under, picks a free display number itself and writes it to
# -displayfd once it takes connections. The wrong cookie differs in its first
# byte.
cookie="ff$(od -An -N15 -tx1 /dev/urandom | tr -d ' \n')"
# (xauth says on standard error that it makes each file.)
xauth -q -f "$work/server.auth" add :0 MIT-MAGIC-COOKIE-1 "$cookie" 2>/dev/null
mkfifo "$work/ready"
Xvfb -displayfd 3 -auth "$work/server.auth" -nolisten tcp -screen 0 640x480x24 3>"$work/ready" 2>"$work/xvfb.log" &
xvfb=$!
read -r -t "$deadline" number <"$work/ready"
if [[ ! "${number:-}" =~ ^[0-9]+$ ]]; then
  echo "FAIL: Xvfb did not start: $(cat "$work/xvfb.log")"; exit 1
fi
xauth -q -f "$work/right.auth" add ":$number" . "$cookie" 2>/dev/null
xauth -q -f "$work/wrong.auth" add ":$number" . 00000000000000000000000000000000 2>/dev/null

# A display number with no server: neither its socket nor its lock file exists.
dead=7300  # above the numbers the tests' own X servers take (from 0, from 99 down, the silent one from 900)
while [ -e "/tmp/.X11-unix/X$dead" ] || [ -e "/tmp/.X$dead-lock" ]; do dead=$((dead + 1)); done

# Runs frostrun with no display variable, no XAUTHORITY, the private runtime
# folder and the given environment changes; sets $status and $report.
run() {
  report=$(env -u DISPLAY -u WAYLAND_DISPLAY -u XAUTHORITY -u SDL_VIDEODRIVER XDG_RUNTIME_DIR="$runtime" \
    SDL_AUDIODRIVER=dummy "$@" timeout "$deadline" "$frostrun" 2>&1 >/dev/null)
  status=$?
  [ "$status" -ne 124 ] || fail "$label: still running after $deadline s"
  [ "$status" -eq 1 ] || fail "$label: status $status"
  # The platform's libraries may say something of their own first.
  first=$(printf '%s\n' "$report" | grep -m1 '^Exception@')
  [ "$(printf '%s\n' "$report" | grep -A1 -m1 '^Exception@' | sed -n 2p)" == "----------------" ] ||
    fail "$label: no stack trace follows: $report"
}

# driver | display | environment | what the report names
while IFS='|' read -r driver display environment named; do
  label="SDL_VIDEODRIVER=$driver, $display"
  # shellcheck disable=SC2086  # the environment is words of NAME=value
  run SDL_VIDEODRIVER="$driver" $environment
  if [[ ! "$first" =~ ^Exception@vela/window/window\.cpp\([0-9]+\):\ No\ display:\  ]]; then
    fail "$label: no report of no display: $report"; continue
  fi
  [[ "$first" == *"the '$driver' video driver asked for by SDL_VIDEODRIVER could not start"* ]] ||
    fail "$label: the driver is not named: '$first'"
  [[ "$first" == *"$named"* ]] || fail "$label: does not say \"$named\": '$first'"
  [[ "$first" == *"(SDL: $driver not available)"* ]] || fail "$label: SDL's reason is not given: '$first'"
  if [ "$display" == "refused" ] && [ "$driver" == "x11" ]; then
    # The server itself refused: the X library says why, above the report.
    [[ "$report" == *"Invalid MIT-MAGIC-COOKIE-1 key"* ]] || fail "$label: the server did not refuse: $report"
  fi
done <<EOF
x11|dead|DISPLAY=:$dead|on the display ':$dead' named by DISPLAY
x11|nothing set||, and DISPLAY is not set
x11|refused|DISPLAY=:$number XAUTHORITY=$work/wrong.auth|on the display ':$number' named by DISPLAY
x11|no socket|WAYLAND_DISPLAY=frostrun-none|, and DISPLAY is not set
wayland|dead|DISPLAY=:$dead|, and WAYLAND_DISPLAY is not set
wayland|nothing set||, and WAYLAND_DISPLAY is not set
wayland|refused|DISPLAY=:$number XAUTHORITY=$work/wrong.auth|, and WAYLAND_DISPLAY is not set
wayland|no socket|WAYLAND_DISPLAY=frostrun-none|on the display 'frostrun-none' named by WAYLAND_DISPLAY
EOF

# The dummy driver starts and gives no window.
label="SDL_VIDEODRIVER=dummy"
run SDL_VIDEODRIVER=dummy
[[ "$first" =~ ^Exception@vela/window/window\.cpp\([0-9]+\):\ Couldn\'t\ create\ window\!$ ]] ||
  fail "$label: not the report of no window: $report"

# The right cookie: the game's window shows on the server, and a stop signal
# ends the game: with status 0 once its frame loop runs, killed by the signal
# just before (the stop-signal test tells those apart). Under the sanitizers
# a normal end looks for leaks, but not the few that the X and D-Bus
# libraries keep.
env -u WAYLAND_DISPLAY DISPLAY=":$number" XAUTHORITY="$work/right.auth" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy \
  LSAN_OPTIONS="${LSAN_OPTIONS:-}:suppressions=$supp:print_suppressions=0" "$frostrun" >/dev/null 2>"$work/play.log" &
game=$!
shown=
for ((tries = 0; tries < deadline * 10; tries++)); do
  if DISPLAY=":$number" XAUTHORITY="$work/right.auth" \
    xdotool search --onlyvisible --name '^Frostrun$' >/dev/null 2>&1; then
    shown=1; break
  fi
  kill -0 "$game" 2>/dev/null || break
  sleep 0.1
done
[ -n "$shown" ] || fail "right cookie: no game window on the server: $(cat "$work/play.log")"
kill -TERM "$game" 2>/dev/null
if ! timeout "$deadline" tail --pid="$game" -f /dev/null; then
  fail "right cookie: still running $deadline s after SIGTERM"
  kill -KILL "$game"
fi
wait "$game"; status=$?
game=
[ "$status" -eq 0 ] || [ "$status" -eq 143 ] || fail "right cookie: status $status: $(cat "$work/play.log")"

if [ "$failures" -ne 0 ]; then
  echo "$failures failed"; exit 1
fi
echo "forced-driver no-display checks passed"
