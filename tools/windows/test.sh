#!/usr/bin/env bash
# Cross-builds Frostrun and its tests for 64-bit Windows, runs the tests under
# wine on a virtual X server (Mesa's llvmpipe gives wine OpenGL too), and
# makes the player package build/windows/Frostrun-windows-x64.zip. Run as a
# stage of tools/test.sh, it has CTest write its record of each test to
# $FROSTRUN_JUNIT, which the stage counts from.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
cd "$root"
tools/deps.sh tools/packages-game.txt tools/packages-tests.txt
tools/windows/deps.sh
tools/windows/build-deps.sh
cmake --preset windows >/dev/null
cmake --build --preset windows
# The tests' own wine configuration (the same as the windows test preset's):
# no .NET or HTML engine to offer installing, and a program that crashes gets
# its backtrace printed instead of a dialog that waits for a click.
export WINEDEBUG=-all WINEPREFIX="$root/build/windows-wine" WINEDLLOVERRIDES="mscoree,mshtml="
wineserver -k 2>/dev/null || true
if [ ! -f "$WINEPREFIX/.frostrun" ]; then
  wineboot --init 2>/dev/null
  wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
  wineserver -w
  touch "$WINEPREFIX/.frostrun"
fi
# Every wine process of a session must use the X server its first one found:
# all the tests run under one. It must not reset when a test's last client
# leaves (-noreset): a client connecting just then would be cut off.
xvfb-run -a -s "-screen 0 1024x768x24 -noreset" \
  ctest --preset windows ${FROSTRUN_JUNIT:+--output-junit "$FROSTRUN_JUNIT"}
wineserver -k 2>/dev/null || true
(cd build/windows && cpack >/dev/null)
echo "Windows player package: build/windows/Frostrun-windows-x64.zip"
