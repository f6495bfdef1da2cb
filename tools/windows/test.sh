#!/usr/bin/env bash
# Cross-builds Frostrun and its tests for 64-bit Windows and runs the tests
# under wine on a virtual X server (Mesa's llvmpipe gives wine OpenGL too).
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
cd "$root"
tools/deps.sh
tools/windows/deps.sh
tools/windows/build-deps.sh
cmake --preset windows >/dev/null
cmake --build --preset windows
export WINEDEBUG=-all
xvfb-run -a -s '-screen 0 1024x768x24' ctest --preset windows
