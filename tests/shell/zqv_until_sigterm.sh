#!/bin/sh
# The real game, started headless from its run directory, runs until SIGTERM
# (or SIGNAL: HUP, INT), which ends its loop; it then shuts down and exits 0.
# Usage: zqv_until_sigterm.sh path/to/zqv [SIGNAL] (run from the run directory).
set -u
zqv=$1
sig=${2:-TERM}

running() {
    [ -r "/proc/$1/status" ] && ! grep -q '^State:[[:space:]]*Z' "/proc/$1/status"
}

# timeout passes the signal on, and kills a game that ignores it.
timeout -k 5 25 "$zqv" &
pid=$!
sleep 1
if ! running "$pid"; then
    wait "$pid"
    echo "zqv ended with status $? before it was signalled"
    exit 1
fi
kill -"$sig" "$pid"
wait "$pid"
status=$?
if [ "$status" -ne 0 ]; then
    echo "zqv exited with status $status after SIG$sig, not 0"
    exit 1
fi
