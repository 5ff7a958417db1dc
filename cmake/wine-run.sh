#!/usr/bin/env bash
# Runs a Windows program under Wine with a prefix of the build's own, made
# once on first use. The Russian locale gives Wine the ANSI code page 1251.
set -euo pipefail

# Each build folder has a prefix, and so a wineserver, of its own: two
# checkouts testing at once would otherwise queue on one server. The folder is
# the nearest one above the program that holds CMakeCache.txt; a program
# outside any build folder shares one prefix per user.
build_prefix() {
  local dir
  dir=$(cd "$(dirname "$1")" 2>/dev/null && pwd -P) || return 1
  while [ "$dir" != / ]; do
    if [ -f "$dir/CMakeCache.txt" ]; then
      echo "$dir/wine-prefix"
      return 0
    fi
    dir=$(dirname "$dir")
  done
  return 1
}
if [ -z "${VR08_WINEPREFIX:-}" ]; then
  VR08_WINEPREFIX=$(build_prefix "${1:-.}") || VR08_WINEPREFIX=${TMPDIR:-/tmp}/vr08-wineprefix-$(id -u)
fi
export WINEPREFIX="$VR08_WINEPREFIX"
# A test that reads Wine's own trace asks for its channels.
export WINEDEBUG="${VR08_WINEDEBUG:--all}"
export WINEDLLOVERRIDES="mscoree,mshtml="
export LC_ALL="${VR08_WINE_LOCALE:-ru_RU.UTF-8}"
unset DISPLAY

wine=$(command -v wine64 || command -v wine || echo /usr/lib/wine/wine64)

# Wine writes system.reg early in its first start, so a mark made once that
# start has ended says the prefix is ready: programs started side by side
# wait for it rather than run in a half-made prefix.
if [ ! -f "$WINEPREFIX/.vr08-ready" ]; then
  mkdir -p "$WINEPREFIX"
  (
    flock 9
    if [ ! -f "$WINEPREFIX/.vr08-ready" ]; then
      "$wine" wineboot --init >/dev/null 2>&1 || true
      wineserver -w 2>/dev/null || true
      touch "$WINEPREFIX/.vr08-ready"
    fi
  ) 9>"$WINEPREFIX.lock"
fi

exec "$wine" "$@"
