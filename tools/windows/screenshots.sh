#!/usr/bin/env bash
# Takes the README's two pictures of the Windows build under wine:
# frostrun.exe running at scale 3 (docs/screenshot-windows-running.png) and
# its error report in a message box, started with no standard error and no
# textures.png beside it (docs/screenshot-windows-report.png).
#
# Usage, from the repository root, after `cmake --build --preset windows`:
#     xvfb-run -a -s '-screen 0 1024x768x24' bash tools/windows/screenshots.sh [OUT_DIR]
# The running picture is taken 2 s after the window shows, before an obstacle
# can reach Pelko; the street is random, so take it again for a better one.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
out=${1:-$root/docs}
exe=$root/build/windows/game/frostrun.exe
export WINEDEBUG=-all WINEPREFIX="$root/build/windows-wine" WINEDLLOVERRIDES="mscoree,mshtml=" SDL_AUDIODRIVER=dummy
if [ ! -f "$WINEPREFIX/.frostrun" ]; then
  wineboot --init 2>/dev/null
  wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
  wineserver -w
  touch "$WINEPREFIX/.frostrun"
fi
work=$(mktemp -d)
trap 'wineserver -k 2>/dev/null || true; rm -rf "$work"' EXIT
mkdir "$work/play" "$work/bare"
cp "$exe" "$root/assets/textures.png" "$work/play/"
cp "$exe" "$work/bare/"

(cd "$work/play" && wine frostrun.exe --scale 3 >/dev/null 2>&1) &
window=$(timeout 60 xdotool search --sync --name '^Frostrun$' | head -1)
sleep 2
import -window "$window" "$out/screenshot-windows-running.png"
wineserver -k; wait || true

# Without standard error the report goes to a message box: a window with the
# game's title but not the game window's size.
(cd "$work/bare" && wine frostrun.exe 2>&- >/dev/null) &
box=
for _ in $(seq 1 40); do
  sleep 1
  for w in $(xdotool search --onlyvisible --name '^Frostrun$' 2>/dev/null); do
    size=$(xdotool getwindowgeometry "$w" 2>/dev/null | sed -n 's/.*Geometry: //p')
    [ -n "$size" ] && [ "$size" != 768x512 ] && box=$w
  done
  [ -n "$box" ] && break
done
[ -n "$box" ] || { echo "no message box showed" >&2; exit 1; }
sleep 2  # let it draw
import -window "$box" "$out/screenshot-windows-report.png"
echo "$out/screenshot-windows-running.png"
echo "$out/screenshot-windows-report.png"
