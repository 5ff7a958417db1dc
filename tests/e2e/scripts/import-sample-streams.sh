#!/usr/bin/env bash
# The README's first command keeps standard output for records: whatever
# setup, apt and the build print goes to standard error. Each tool it calls is
# a stand-in that prints on standard output; only the program's records may
# come through there.
set -euo pipefail
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mkdir -p "$work/tools" "$work/build/bin"
for tool in apt-get dpkg-query cmake sudo; do
  printf '#!/bin/sh\necho "%s says this on standard output"\n' "$tool" >"$work/tools/$tool"
done
# Every package is missing, so that setup installs them all.
printf '#!/bin/sh\nexit 1\n' >"$work/tools/dpkg-query"
printf '#!/bin/sh\necho "{\\"record\\":1}"\n' >"$work/build/bin/vr08-import"
chmod +x "$work/tools/"* "$work/build/bin/vr08-import"

PATH="$work/tools:$PATH" VR08_BUILD_DIR="$work/build" \
  "$source_dir/scripts/import-sample.sh" >"$work/out" 2>"$work/err"
expected='{"record":1}'
if [ "$(cat "$work/out")" != "$expected" ]; then
  echo "standard output holds more than the records:" >&2
  cat "$work/out" >&2
  exit 1
fi
grep -q "apt-get says this" "$work/err" || { echo "apt's output was lost" >&2; exit 1; }
