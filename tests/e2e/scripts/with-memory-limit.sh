#!/bin/sh
# with-memory-limit.sh KB COMMAND...: runs COMMAND with its address space
# limited to KB kilobytes (ulimit -v), so that memory runs out as it would on a
# machine that has no more.
ulimit -v "$1" || exit 125
shift
exec "$@"
