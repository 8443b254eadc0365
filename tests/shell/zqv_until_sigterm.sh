#!/bin/sh
# The real game, started headless from its run directory, runs until SIGTERM,
# which SDL turns into SDL_QUIT; it then shuts down and exits 0.
# Usage: zqv_until_sigterm.sh path/to/zqv (run from the run directory).
set -u
zqv=$1

running() {
    [ -r "/proc/$1/status" ] && ! grep -q '^State:[[:space:]]*Z' "/proc/$1/status"
}

"$zqv" &
pid=$!
sleep 1
if ! running "$pid"; then
    wait "$pid"
    echo "zqv ended with status $? before it was signalled"
    exit 1
fi
kill -TERM "$pid"
wait "$pid"
status=$?
if [ "$status" -ne 0 ]; then
    echo "zqv exited with status $status after SIGTERM, not 0"
    exit 1
fi
