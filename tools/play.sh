#!/usr/bin/env bash
# Installs what is missing, builds the release preset and starts the game from
# the folder that holds textures.png. Arguments are passed to the game.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/tools/deps.sh"
cmake --preset release -S "$root" >/dev/null
cmake --build --preset release
cd "$root/build/release/game"
exec ./frostrun "$@"
