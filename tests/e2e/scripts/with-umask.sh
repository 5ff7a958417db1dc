#!/bin/sh
# with-umask.sh MASK COMMAND...: runs COMMAND with that umask.
umask "$1"
shift
exec "$@"
