#!/usr/bin/env bash
# The Windows player package: makes the zip with cpack into a folder of its
# own, unpacks it as a player would and checks what is in it, that the game
# needs no DLL beyond the system's own, and that it starts from there.
# Arguments: <cpack> <build folder> <objdump> <emulator...>
set -u
cpack=$1 build=$2 objdump=$3
shift 3
emulator=("$@")
source_root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

"$cpack" --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; fail "cpack"; }
zip="$work/out/Frostrun-windows-x64.zip"
[ -f "$zip" ] || { echo "FAIL: no $zip"; exit 1; }

listing=$(cd "$work" && unzip -Z1 "$zip" | grep -v '/$' | sort)
expected=$(printf '%s\n' frostrun.exe textures.png README.txt \
  licenses/{SDL2,SDL2_image,SDL2_mixer,SDL2_ttf,FreeType,dr_flac,libbacktrace,mingw-w64-runtime}.txt |
  sed 's|^|Frostrun-windows-x64/|' | sort)
[ "$listing" == "$expected" ] || fail "package contents differ:"$'\n'"$(diff <(echo "$expected") <(echo "$listing"))"

unzip -q "$zip" -d "$work/player"
folder="$work/player/Frostrun-windows-x64"
cmp -s "$folder/textures.png" "$source_root/assets/textures.png" || fail "textures.png is not the atlas"
grep -q $'\r$' "$folder/README.txt" || fail "README.txt lacks Windows line ends"
for file in "$folder"/licenses/*.txt; do
  [ -s "$file" ] || fail "empty licence $(basename "$file")"
done

# Every DLL it imports comes with Windows.
system_dlls=" advapi32.dll gdi32.dll imm32.dll kernel32.dll msvcrt.dll ole32.dll oleaut32.dll opengl32.dll
  setupapi.dll shell32.dll user32.dll version.dll winmm.dll "
imports=$("$objdump" -p "$folder/frostrun.exe" | sed -n 's/^\s*DLL Name: //p' | tr 'A-Z' 'a-z')
[ -n "$imports" ] || fail "no imports read from frostrun.exe"
for dll in $imports; do
  [[ "$system_dlls" == *" $dll "* ]] || fail "frostrun.exe needs $dll, which Windows does not have"
done

# It starts from the unpacked folder, and without its atlas ends with the report.
cd "$folder" || exit 1
lines=$("${emulator[@]}" ./frostrun.exe --help | wc -l); status=${PIPESTATUS[0]}
[ "$status" -eq 0 ] && [ "$lines" -eq 6 ] || fail "--help from the package: status $status, $lines lines"
rm textures.png
report=$("${emulator[@]}" ./frostrun.exe 2>&1 >/dev/null); status=$?
[ "$status" -eq 1 ] || fail "without textures.png: status $status"
[[ "$report" =~ ^[A-Za-z]+@[a-z/]+\.cpp\([0-9]+\):\ Couldn\'t\ open\ textures\.png$'\n'----------------$'\n' ]] ||
  fail "without textures.png: report '${report:0:300}'"

if [ "$failures" -ne 0 ]; then
  echo "$failures failed"; exit 1
fi
echo "package checks passed"
