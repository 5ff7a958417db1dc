#!/usr/bin/env bash
# What a host vendor sees of a DLL before loading it: its exports and the DLLs
# it pulls in. VR08.dll must export CreatePlugin alone and import nothing a
# customer's machine lacks: the Windows system DLLs the guide names, never
# the GCC runtime.
# Usage: check-dll-surface.sh <objdump> <dll>
set -euo pipefail

objdump=$1
dll=$2

headers=$("$objdump" -p "$dll")

exports=$(awk '/^\[Ordinal\/Name Pointer\] Table/ { in_table = 1; next }
               in_table && /^[[:space:]]*$/ { in_table = 0 }
               in_table { sub(/^[[:space:]]*\[[[:space:]]*[0-9]+\][[:space:]]*/, ""); print }' <<<"$headers")
imports=$(awk '/DLL Name:/ { print $3 }' <<<"$headers")

failed=0
echo "exports of $dll:"
sed 's/^/  /' <<<"$exports"
echo "imports of $dll:"
sed 's/^/  /' <<<"$imports"

if [ "$exports" != "CreatePlugin" ]; then
  echo "FAILED: the only export must be CreatePlugin"
  failed=1
fi

# An empty list means the output was not understood, not that the DLL is clean.
if [ -z "$imports" ]; then
  echo "FAILED: no imports found; cannot read the output of $objdump"
  failed=1
fi

# The list the host vendors' guide gives: what the module needs, all part of
# every Windows.
system='^(kernel32|msvcrt|oleaut32)\.dll$'
while read -r name; do
  [ -n "$name" ] || continue
  if ! grep -qiE "$system" <<<"$name"; then
    echo "FAILED: imports $name, which is not a Windows system DLL"
    failed=1
  fi
done <<<"$imports"

exit "$failed"
