#!/usr/bin/env bash
# Builds SDL2, SDL2_image, SDL2_mixer, SDL2_ttf, FreeType and libbacktrace for 64-bit Windows
# with mingw-w64, from Debian's own source packages, as static libraries (so
# frostrun.exe needs no DLL beside it but the system's own), into
# build/windows-deps/prefix. A second run finds them there and does nothing,
# unless this script changed since they were built.
#
# The sources come through a private apt configuration (a deb-src list, lists
# and cache of its own under build/windows-deps/apt), so the system's apt
# setup is left untouched. The libraries' vendored copies are off: SDL2_image
# decodes with its built-in STB backend, SDL2_mixer plays OGG with STB Vorbis
# and FLAC with dr_flac (both are part of its own source).
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
work="$root/build/windows-deps"
prefix="$work/prefix"
toolchain="$root/cmake/toolchains/mingw-w64-x86_64.cmake"
jobs="${JOBS:-$(nproc)}"

stamp="$(sha256sum "$0" | cut -d' ' -f1)"
if [ "$(cat "$prefix/.complete" 2>/dev/null)" = "$stamp" ]; then
  exit 0
fi
rm -rf "$prefix" "$work/build"
mkdir -p "$work/apt/lists/partial" "$work/apt/archives/partial" "$work/src" "$prefix"

# A twin of every archive the system already uses, for its source packages
# (deb-src) and one binary package (deb: gcc-12-source).
sources="$work/apt/sources.list"
: > "$sources"
for list in /etc/apt/sources.list.d/*.sources; do
  [ -f "$list" ] || continue
  awk '
    /^URIs:/ {uri=$2} /^Suites:/ {$1=""; suites=$0} /^Components:/ {$1=""; comps=$0}
    /^$/ {if (uri != "") {n=split(suites, s, " "); for (i=1;i<=n;i++) {print "deb-src [trusted=yes] " uri " " s[i] " " comps; print "deb [trusted=yes] " uri " " s[i] " " comps}}; uri=""}
    END {if (uri != "") {n=split(suites, s, " "); for (i=1;i<=n;i++) {print "deb-src [trusted=yes] " uri " " s[i] " " comps; print "deb [trusted=yes] " uri " " s[i] " " comps}}}
  ' "$list" >> "$sources"
done
if [ -f /etc/apt/sources.list ]; then
  sed -n 's/^deb \(.*\)/deb-src \1\ndeb \1/p' /etc/apt/sources.list >> "$sources"
fi
apt_options=(
  -o "Dir::Etc::SourceList=$sources" -o "Dir::Etc::SourceParts=-"
  -o "Dir::State::Lists=$work/apt/lists" -o "Dir::Cache::Archives=$work/apt/archives"
  -o "APT::Get::AllowUnauthenticated=true" -o "Debug::NoLocking=1"
)
cd "$work/src"
if ! ls libsdl2_*.dsc gcc-12-source_*.deb >/dev/null 2>&1; then
  apt-get "${apt_options[@]}" update -qq
  apt-get "${apt_options[@]}" source --download-only -qq libsdl2 libsdl2-image libsdl2-mixer libsdl2-ttf freetype
  apt-get "${apt_options[@]}" download -qq gcc-12-source
fi
for dsc in *.dsc; do
  name="${dsc%.dsc}"
  [ -d "$name" ] || dpkg-source --no-check -x "$dsc" "$name" >/dev/null
done

build() {  # build <source folder glob> <cmake options...>
  local source
  source=$(ls -d $1 | head -n 1)
  shift
  cmake -S "$source" -B "$work/build/$(basename "$source")" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DFROSTRUN_WINDOWS_PREFIX="$prefix" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >/dev/null
  cmake --build "$work/build/$(basename "$source")" -j "$jobs" >/dev/null
  cmake --install "$work/build/$(basename "$source")" >/dev/null
}

build 'libsdl2_*[0-9]' -DSDL_TEST=OFF -DSDL_TESTS=OFF -DSDL_SHARED=OFF -DSDL_STATIC=ON
build 'freetype_*[0-9]' -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
build 'libsdl2-image_*[0-9]' -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_SAMPLES=OFF \
  -DSDL2IMAGE_TESTS=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF
build 'libsdl2-mixer_*[0-9]' -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VORBIS=STB \
  -DSDL2MIXER_FLAC=ON -DSDL2MIXER_FLAC_LIBFLAC=OFF -DSDL2MIXER_FLAC_DRFLAC=ON -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_MP3=OFF
build 'libsdl2-ttf_*[0-9]' -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_HARFBUZZ=OFF

# libbacktrace, for stack traces with functions, files and lines (it reads the
# DWARF debug information in our PE files). It comes with GCC's own sources,
# which Debian ships in the gcc-12-source package.
if [ ! -d gcc-source/libbacktrace ]; then
  rm -rf gcc-source && mkdir gcc-source
  dpkg-deb --fsys-tarfile gcc-12-source_*.deb | tar -xO --wildcards './usr/src/gcc-12/gcc-*-dfsg.tar.xz' |
    tar -xJ -C gcc-source --strip-components=1 --wildcards '*/libbacktrace/*' '*/include/*' '*/config/*' \
      '*/config.guess' '*/config.sub' '*/install-sh' '*/ltmain.sh' '*/missing' '*/compile' '*/depcomp' \
      '*/config-ml.in' '*/mkinstalldirs'
fi
mkdir -p "$work/build/libbacktrace"
(
  cd "$work/build/libbacktrace"
  "$work/src/gcc-source/libbacktrace/configure" --host=x86_64-w64-mingw32 CC=x86_64-w64-mingw32-gcc-posix \
    CFLAGS="-O2 -g" --disable-shared --enable-static >/dev/null
  make -j "$jobs" libbacktrace.la >/dev/null
  mkdir -p "$prefix/include/backtrace" "$prefix/lib"
  cp "$work/src/gcc-source/libbacktrace/backtrace.h" backtrace-supported.h gstdint.h "$prefix/include/backtrace/"
  cp .libs/libbacktrace.a "$prefix/lib/"
)

# Their licences, shipped with the game.
mkdir -p "$prefix/licenses"
copy_licence() {  # copy_licence <file glob> <name>
  cp $1 "$prefix/licenses/$2.txt"
}
copy_licence 'libsdl2_*[0-9]/LICENSE.txt' SDL2
copy_licence 'libsdl2-image_*[0-9]/LICENSE.txt' SDL2_image
copy_licence 'libsdl2-mixer_*[0-9]/LICENSE.txt' SDL2_mixer
copy_licence 'libsdl2-mixer_*[0-9]/src/codecs/dr_libs/LICENSE' dr_flac
copy_licence 'libsdl2-ttf_*[0-9]/LICENSE.txt' SDL2_ttf
copy_licence 'freetype_*[0-9]/docs/FTL.TXT' FreeType
copy_licence /usr/share/doc/mingw-w64-common/copyright mingw-w64-runtime
sed -n '1,/\*\//p' gcc-source/libbacktrace/backtrace.h > "$prefix/licenses/libbacktrace.txt"

echo "$stamp" > "$prefix/.complete"
echo "Windows libraries ready in $prefix"
