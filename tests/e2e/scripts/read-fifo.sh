#!/usr/bin/env bash
# read-fifo.sh FIFO COPY COMMAND...: runs COMMAND while a reader copies what
# reaches FIFO into COPY; the status is COMMAND's.
fifo=$1 copy=$2
shift 2
# A command that never opens the FIFO leaves the reader waiting for a
# writer: this shell is one for a moment, and the reader gives up in time.
timeout 60 cat "$fifo" >"$copy" &
status=0
"$@" || status=$?
exec 3<>"$fifo"
exec 3>&-
wait
exit "$status"
