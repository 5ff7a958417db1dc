#!/usr/bin/env bash
# Cross-builds libxlsxwriter for the windows preset from Debian's own source
# package, with zlib from libz-mingw-w64-dev, into build/deps/x86_64-w64-mingw32
# (where cmake/Xlsxwriter.cmake looks). Called by scripts/setup.sh all; does
# nothing when the library is there. Debian ships the library only for Linux.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
triple=x86_64-w64-mingw32
prefix=$root/build/deps/$triple
[ -f "$prefix/lib/libxlsxwriter.a" ] && exit 0

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)

# apt-get source needs deb-src entries: the same archives and suites as the
# deb entries the machine already has.
if ! apt-get source --print-uris libxlsxwriter >/dev/null 2>&1; then
  # deb822 files: each stanza again, as deb-src.
  for file in /etc/apt/sources.list.d/*.sources; do
    [ -f "$file" ] && [[ $file != */vr08-deb-src.sources ]] || continue
    sed 's/^Types:.*\bdeb\b.*$/Types: deb-src/' "$file"
    echo
  done | "${sudo_cmd[@]}" tee /etc/apt/sources.list.d/vr08-deb-src.sources >/dev/null
  # One-line entries: "deb URI SUITE COMPONENTS" as "deb-src ...".
  for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$file" ] && [[ $file != */vr08-deb-src.list ]] || continue
    sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$file"
  done | "${sudo_cmd[@]}" tee /etc/apt/sources.list.d/vr08-deb-src.list >/dev/null
  "${sudo_cmd[@]}" apt-get update -q
fi

work=$root/build/deps/src
rm -rf "$work" && mkdir -p "$work"
(cd "$work" && apt-get source -q libxlsxwriter)
source_dir=$(find "$work" -mindepth 1 -maxdepth 1 -type d -name 'libxlsxwriter-*' | head -n 1)

# A static library for a self-contained vr08-import.exe, built by the POSIX
# thread model's GCC of mingw-w64 that the cross build takes its runtime from;
# its own minizip, as Windows has none.
cmake -S "$source_dir" -B "$work/build" -G Ninja \
  -DCMAKE_SYSTEM_NAME=Windows -DCMAKE_SYSTEM_PROCESSOR=x86_64 \
  -DCMAKE_C_COMPILER=$triple-gcc-posix -DCMAKE_CXX_COMPILER=$triple-g++-posix \
  -DCMAKE_RC_COMPILER=$triple-windres \
  -DCMAKE_FIND_ROOT_PATH=/usr/$triple \
  -DCMAKE_FIND_ROOT_PATH_MODE_PROGRAM=NEVER -DCMAKE_FIND_ROOT_PATH_MODE_LIBRARY=ONLY \
  -DCMAKE_FIND_ROOT_PATH_MODE_INCLUDE=ONLY -DCMAKE_FIND_ROOT_PATH_MODE_PACKAGE=ONLY \
  -DZLIB_INCLUDE_DIR=/usr/$triple/include -DZLIB_LIBRARY=/usr/$triple/lib/libz.a \
  -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF -DUSE_SYSTEM_MINIZIP=OFF \
  -DBUILD_TESTS=OFF -DBUILD_EXAMPLES=OFF \
  -DCMAKE_INSTALL_PREFIX="$prefix"
cmake --build "$work/build" -j2
cmake --install "$work/build"
