#!/usr/bin/env bash
# Runs the real frostrun binary with a textures.png that is no regular file:
# the report names it and the status is 1, never a hang in open().
# Arguments: the command that starts the game (an emulator may come first).
set -u
frostrun=("$@")
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT

check() {  # kind: the atlas in $folder/textures.png is set up
  local kind=$1 report status first
  report=$(cd "$folder" && timeout 120 "${frostrun[@]}" 2>&1 >/dev/null); status=$?
  [ "$status" -ne 124 ] || { fail "$kind: still running after 120 s"; return; }
  [ "$status" -eq 1 ] || fail "$kind: status $status"
  first=$(printf '%s\n' "$report" | sed -n 1p)
  [[ "$first" =~ ^FileException@platform/regularfile\.cpp\([0-9]+\):\ textures\.png\ is\ not\ a\ regular\ file\ \(it\ is\ $kind\)$ ]] ||
    fail "$kind: first line '$first'"
}

mkdir "$folder/textures.png"
check "a directory"
rmdir "$folder/textures.png"
if [ "${#frostrun[@]}" -eq 1 ]; then  # no emulator: POSIX FIFOs
  mkfifo "$folder/textures.png"
  check "a FIFO"
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures failed"; exit 1
fi
echo "atlas file checks passed"
