#!/bin/bash
# The real game with every asset at the largest size its check accepts
# (zqv_extreme_assets' files; the font padded to the most bytes read), under
# an address-space limit of KB: it starts, runs, and shuts down whole on
# SIGTERM, never aborting on memory it cannot have. With LAUNCHER (data/zqv.sh)
# it runs on sdl12-compat, and exits 77 where that is not installed.
# Usage: zqv_within_budget.sh path/to/zqv path/to/zqv_extreme_assets KB FONT_BYTES [LAUNCHER]
# (run from the run directory).
set -u
zqv=$1 extremes=$2 kb=$3 font_bytes=$4 launcher=${5:-}
dir=$(mktemp -d)
pid=
cleanup() {
    [ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null
    rm -rf "$dir"
}
trap cleanup EXIT
cp -R . "$dir/run"
mkdir "$dir/ext"
"$extremes" "$dir/ext" || exit 1
for f in "$dir"/run/images/*; do cp "$dir/ext/scans-50.jpg" "$f"; done
for f in "$dir"/run/sounds/*; do cp "$dir/ext/longest.wav" "$f"; done
cp "$dir/ext/largest.xm" "$dir/run/music/music.xm"
size=$(wc -c <"$dir/run/font/font.ttf")
head -c $((font_bytes - size)) /dev/zero >>"$dir/run/font/font.ttf"
cd "$dir/run" || exit 1
if [ -n "$launcher" ]; then
    "$launcher" --sdl12-compat-only -- true >/dev/null || exit 77
    (ulimit -v "$kb" && exec "$launcher" --sdl12-compat-only -- "$zqv") &
else
    (ulimit -v "$kb" && exec "$zqv") &
fi
pid=$!
sleep 2
if [ ! -r "/proc/$pid/status" ] || grep -q '^State:[[:space:]]*Z' "/proc/$pid/status"; then
    wait "$pid"
    echo "zqv ended with status $? under ulimit -v $kb before it was signalled"
    pid=
    exit 1
fi
kill -TERM "$pid"
wait "$pid"
status=$?
pid=
if [ "$status" -ne 0 ]; then
    echo "zqv exited with status $status under ulimit -v $kb after SIGTERM, not 0"
    exit 1
fi
