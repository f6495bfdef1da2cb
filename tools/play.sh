#!/usr/bin/env bash
# Installs what is missing, builds the game of the release preset (the
# executable and the atlas copied beside it; no tests, no benchmarks) and
# starts it from the folder that holds textures.png. Arguments are passed to
# the game.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/tools/deps.sh"
cd "$root"
cmake --preset release >/dev/null
cmake --build --preset release --target frostrun
cd "$root/build/release/game"
exec ./frostrun "$@"
