#!/usr/bin/env bash
# Runs the real frostrun binary with atlases that its image decoders cannot
# read: standard error holds the report and nothing else (no decoder's own
# words before it), the report says what failed, and the status is 1.
# Arguments: the command that starts the game (an emulator may come first).
set -u
frostrun=("$@")
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT

# bytes: printf escapes of the atlas; message: a regular expression for the
# whole message of the report's first line.
check() {
  local kind=$1 bytes=$2 message=$3 report status first
  printf "$bytes" >"$folder/textures.png"
  report=$(cd "$folder" && timeout 120 "${frostrun[@]}" 2>&1 >/dev/null); status=$?
  [ "$status" -ne 124 ] || { fail "$kind: still running after 120 s"; return; }
  [ "$status" -eq 1 ] || fail "$kind: status $status"
  first=$(printf '%s\n' "$report" | sed -n 1p)
  [[ "$first" =~ ^Exception@vela/rendering/imagedecoder\.cpp\([0-9]+\):\ $message$ ]] ||
    fail "$kind: first line '$first'"
  [ "$(printf '%s\n' "$report" | sed -n 2p)" = "----------------" ] || fail "$kind: no dashes on line 2"
  # The stack trace: one frame a line, each an address and a name.
  local frames
  frames=$(printf '%s\n' "$report" | sed -n '3,$p' | grep -cv '^0x[0-9a-f]* ')
  [ "$frames" -eq 0 ] || fail "$kind: $frames lines that are not frames:
$(printf '%s\n' "$report" | sed -n '3,$p' | grep -v '^0x[0-9a-f]* ' | head -5)"
}

# A GIF of 0 x 0 pixels: the decoder fails without giving any reason.
check "empty GIF" \
  '\x47\x49\x46\x38\x39\x61\x00\x00\x00\x00\x00\x00\x00\x2c\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x02\x44\x01\x00\x3b' \
  'textures\.png: couldn'"'"'t decode the image: the library gave no reason'

if [ "${#frostrun[@]}" -eq 1 ]; then  # libpng and libtiff decode here (the Windows build has neither)
  # A PNG whose header gives a width of 0: libpng warns, then fails.
  check "PNG of width 0" \
    '\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x00\x00\x00\x00\x04\x08\x06\x00\x00\x00\xa0\x1a\x3e\x04\x00\x00\x00\x0c\x49\x44\x41\x54\x78\x9c\x63\x60\x60\x60\x00\x00\x00\x04\x00\x01\xf6\x17\x38\x55\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82' \
    'Error reading the PNG file\. \(the decoder wrote "libpng warning: Image width is zero in IHDR" and 1 more line\)'
  # A TIFF whose directory claims 30000 entries: libtiff fails, setting no SDL error.
  check "TIFF of an overlong directory" \
    '\x49\x49\x2a\x00\x08\x00\x00\x00\x30\x75' \
    'textures\.png: couldn'"'"'t decode the image: the decoder wrote "TIFFFetchDirectory: [^"]*" and 1 more line'
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures failed"; exit 1
fi
echo "atlas decode checks passed"
