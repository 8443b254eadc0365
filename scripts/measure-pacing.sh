#!/usr/bin/env bash
# Measures the desktop's pacing: one minute of play by the real game (its
# production clock, events and flip, driven into play by typed keys), the
# CPU time it used from /proc, and the ticks it ran. Not a test: figures.
#   measure-pacing.sh BUILD_DIR [dummy|xvfb|xvfb-compat|xvfb-compat-openbox] [SECONDS]
# xvfb-compat-openbox: full screen under a window manager; without one the
# launcher starts the game in a window.
# The tick count is always over one minute of play, from two seconds in;
# SECONDS (default 60) is how long the CPU time is read over, from then.
set -euo pipefail
build=$(readlink -f "$1")
display=${2:-dummy}
seconds=${3:-60}
here=$(dirname "$(readlink -f "$0")")
. "$here/common.sh"
cmake --build "$build" --target zqv_pacing_probe >/dev/null
probe=$build/tests/platform/desktop/zqv_pacing_probe

work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  stop_x
  rm -rf "$work"
}
trap cleanup EXIT

lib=classic
case $display in
  dummy) export SDL_VIDEODRIVER=dummy ;;
  xvfb|xvfb-compat|xvfb-compat-openbox)
    [ "$display" = xvfb ] || lib=compat
    wm=
    [ "$display" != xvfb-compat-openbox ] || wm=wm
    start_x 1920x1080 $wm
    export SDL_VIDEODRIVER=x11 ;;
  *) echo "measure-pacing: display is dummy, xvfb, xvfb-compat or xvfb-compat-openbox" >&2; exit 2 ;;
esac
export SDL_AUDIODRIVER=dummy

# utime + stime of a process, in clock ticks.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
now_ns() { date +%s%N; }

coproc PROBE { ZQV_SDL=$lib exec "$here/../data/zqv.sh" --dir "$build/run" -- "$probe"; }
pid=$PROBE_PID
pids+=("$pid")
read -r line <&"${PROBE[0]}"
[ "$line" = playing ] || { echo "measure-pacing: the probe said: $line" >&2; exit 1; }
cpu0=$(cpu_ticks "$pid") t0=$(now_ns)
if [ "$seconds" -lt 60 ]; then
  sleep "$seconds"
  cpu1=$(cpu_ticks "$pid") t1=$(now_ns)
  read -r -a counts <&"${PROBE[0]}"
else
  read -r -a counts <&"${PROBE[0]}"
  sleep $(( seconds - 60 ))
  cpu1=$(cpu_ticks "$pid") t1=$(now_ns)
fi
kill -TERM "$pid"
status=0
wait "$pid" || status=$?
hz=$(getconf CLK_TCK)
awk -v c=$(( cpu1 - cpu0 )) -v hz="$hz" -v ns=$(( t1 - t0 )) -v ticks="${counts[1]}" -v passes="${counts[3]}" \
    -v lag0="${counts[5]}" -v lag1="${counts[6]}" \
    -v how="$display/$lib" -v status="$status" 'BEGIN {
  printf "measure-pacing (%s): CPU %.1f%% of one core over %.1f s of play; %d ticks and %d passes in 60 s (expected 3333 +- 1 ticks); the clock %d ms and %d ms past the next tick at the start and end (negative: on time); exit status %d on SIGTERM\n",
    how, 100 * c / hz / (ns / 1e9), ns / 1e9, ticks, passes, lag0, lag1, status }'
