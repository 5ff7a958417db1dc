#!/usr/bin/env bash
# The first thing to try on a fresh Debian 12 machine: installs what the
# Linux build lacks, builds the Linux module and vr08-import (release), and
# imports the main sample. Records go to standard output; the build's
# progress, messages and the summary to standard error. The sample holds a
# few values the converters refuse on purpose, so the import ends with
# status 1; that is the expected outcome here.
set -euo pipefail
cd "$(dirname "$0")/.."

# What setup and apt say is progress, not records.
scripts/setup.sh linux >&2

build=${VR08_BUILD_DIR:-build/linux-release}
echo "== configuring $build" >&2
cmake --preset linux-release -B "$build" >/dev/null
echo "== building the module and vr08-import in $build" >&2
cmake --build "$build" --target vr08_import >&2
echo "== importing samples/field-day.txt" >&2

# The sample is written in code page 1251, whatever this machine's locale.
status=0
"$build/bin/vr08-import" --codepage 1251 samples/field-day.txt || status=$?
if [ "$status" -gt 1 ]; then
  echo "vr08-import failed with status $status" >&2
  exit "$status"
fi
