#!/bin/sh
# The real game with standard error a pipe whose reader has gone: SIGPIPE is
# ignored (so a warning line cannot end it), and SIGTERM still runs the whole
# shutdown to status 0. Usage: zqv_closed_stderr.sh path/to/zqv (run from the
# run directory).
set -u
zqv=$1
dir=$(mktemp -d)
pid=
cleanup() {
    [ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null
    rm -rf "$dir"
}
trap cleanup EXIT
mkfifo "$dir/err"
"$zqv" 2>"$dir/err" &
pid=$!
# Opening the reader lets the game's open go on; closing it breaks the pipe.
exec 4<"$dir/err"
exec 4<&-
sleep 1
if [ ! -r "/proc/$pid/status" ] || grep -q '^State:[[:space:]]*Z' "/proc/$pid/status"; then
    wait "$pid"
    echo "zqv ended with status $? on a closed standard error"
    pid=
    exit 1
fi
# SigIgn is a hexadecimal mask; SIGPIPE (13) is its bit 12.
ignored=$(sed -n 's/^SigIgn:[[:space:]]*//p' "/proc/$pid/status")
if [ $(((0x$ignored >> 12) & 1)) -ne 1 ]; then
    echo "zqv does not ignore SIGPIPE (SigIgn $ignored)"
    exit 1
fi
kill -TERM "$pid"
wait "$pid"
status=$?
pid=
if [ "$status" -ne 0 ]; then
    echo "zqv exited with status $status after SIGTERM on a closed standard error, not 0"
    exit 1
fi
