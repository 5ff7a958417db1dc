#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks, by purpose. Idempotent:
# packages already present are not fetched again.
#   scripts/setup.sh linux   the Linux build and its tests (linux-asan,
#                            linux-release): compiler, CMake, the libraries,
#                            GoogleTest and Google Benchmark
#   scripts/setup.sh all     everything scripts/test.sh needs besides: the
#                            mingw-w64 cross build and GoogleTest's sources
#                            for it, libxlsxwriter cross-built from Debian's
#                            source package (build-xlsxwriter-mingw.sh), Wine, clang for the fuzz
#                            targets and the MSVC-ABI host, static analysis,
#                            and the Russian locale Wine's tests run in
#                            (the default)
set -euo pipefail

purpose=${1:-all}
linux=(
  build-essential cmake ninja-build pkg-config
  libboost-dev libcli11-dev nlohmann-json3-dev libfmt-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  dpkg-dev file  # dpkg-shlibdeps and file, which CPack's Debian generator runs
  man-db  # man, which renders the manual page in its test (with groff)
  libxlsxwriter-dev python3-openpyxl
  python3-ezdxf gdal-bin  # what reads the DXF and GeoJSON files back in the tests
)
case "$purpose" in
  linux) packages=("${linux[@]}") ;;
  all)
    packages=(
      "${linux[@]}" git
      g++-mingw-w64-x86-64-posix mingw-w64-tools binutils-mingw-w64-x86-64
      libz-mingw-w64-dev dpkg-dev
      googletest
      wine wine64
      clang libclang-rt-14-dev clang-format clang-tidy cppcheck lld llvm
      python3 locales valgrind time
    )
    ;;
  *)
    echo "usage: scripts/setup.sh [linux|all]" >&2
    exit 2
    ;;
esac

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if ((${#missing[@]})); then
  echo "setup ($purpose): installing ${missing[*]}" >&2
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -q
  "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# Wine maps file names through the Unix locale and takes its ANSI code page
# from it: the tests run it in ru_RU.UTF-8, which must exist for Cyrillic names.
need_locale() { ! locale -a 2>/dev/null | grep -qiE '^ru_RU\.utf-?8$'; }

if [ "$purpose" = all ] && need_locale; then
  "${sudo_cmd[@]}" sed -i 's/^# *\(ru_RU.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^ru_RU.UTF-8 UTF-8' /etc/locale.gen || echo 'ru_RU.UTF-8 UTF-8' | "${sudo_cmd[@]}" tee -a /etc/locale.gen >/dev/null
  "${sudo_cmd[@]}" locale-gen >/dev/null
fi

# Debian ships libxlsxwriter only for Linux: the windows preset's is built here
# from Debian's source package.
if [ "$purpose" = all ]; then
  "$(dirname "$0")/build-xlsxwriter-mingw.sh"
fi
