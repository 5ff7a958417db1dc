#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks for building and testing both
# modules. Idempotent: packages already present are not fetched again.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  g++-mingw-w64-x86-64-posix mingw-w64-tools binutils-mingw-w64-x86-64
  wine wine64
  libboost-dev googletest libgtest-dev libgmock-dev
  libcli11-dev nlohmann-json3-dev libbenchmark-dev
  clang libclang-rt-14-dev clang-format clang-tidy cppcheck lld llvm
  python3 locales valgrind time
)

# Wine maps file names through the Unix locale and takes its ANSI code page
# from it: the tests run it in ru_RU.UTF-8, which must exist for Cyrillic names.
need_locale() { ! locale -a 2>/dev/null | grep -qiE '^ru_RU\.utf-?8$'; }

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if ((${#missing[@]})); then
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -q
  "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

if need_locale; then
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" sed -i 's/^# *\(ru_RU.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^ru_RU.UTF-8 UTF-8' /etc/locale.gen || echo 'ru_RU.UTF-8 UTF-8' | "${sudo_cmd[@]}" tee -a /etc/locale.gen >/dev/null
  "${sudo_cmd[@]}" locale-gen >/dev/null
fi
