#!/usr/bin/env bash
# Linker launcher: runs the link with lld's account of what it reads, and
# keeps that account in DIR/NAME.txt (NAME the output's file name), so that
# the notices can be checked against the archive members and objects a
# binary really took (cmake/CheckNotices.cmake). Only lld's warnings and
# errors reach the build's own output, and on a failed link all but the list
# of what it read.
# Usage: LinkTrace.sh DIR <link command...>
set -uo pipefail

dir=$1
shift
args=("$@")
output=
for ((i = 0; i + 1 < ${#args[@]}; i++)); do
  if [ "${args[i]}" = -o ]; then
    output=${args[i + 1]}
  fi
done
if [ -z "$output" ]; then
  exec "$@"
fi

mkdir -p "$dir"
trace="$dir/$(basename "$output").txt"
"$@" -Wl,--verbose 2>"$trace.new"
status=$?
if ((status)); then
  grep -vE '^(lld-link |ld\.lld: (Reading|Loaded|Processing|Directives) )' "$trace.new" >&2
else
  grep -E '^[^ ]*lld[^ ]*: (warning|error):' "$trace.new" >&2
fi
mv "$trace.new" "$trace"
exit "$status"
