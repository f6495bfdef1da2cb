#!/usr/bin/env bash
# Installs what the game needs that is missing (tools/packages-game.txt only),
# builds the game of the play preset (the release build without tests or
# benchmarks: the executable and the atlas copied beside it) and starts it
# from the folder that holds textures.png. Arguments are passed to the game.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/tools/deps.sh" "$root/tools/packages-game.txt"
cd "$root"
cmake --preset play >/dev/null
cmake --build --preset play --target frostrun
cd "$root/build/play/game"
exec ./frostrun "$@"
