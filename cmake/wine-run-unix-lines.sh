#!/usr/bin/env bash
# Runs a Windows program under Wine as wine-run.sh does, with the carriage
# returns of its standard output dropped: what reads that output line by line
# (CTest listing a test program's cases) takes a CR for part of a name. The
# program's own exit status is kept.
set -o pipefail
"$(dirname "$0")/wine-run.sh" "$@" | tr -d '\r'
