#!/usr/bin/env bash
# Starts an installed launcher headless on one SDL and stops it with SIGTERM:
# it must come up in its game folder and end with status 0, the signal ending
# the game's loop.
#   start_and_stop.sh LAUNCHER GAME_DIR classic|compat
set -euo pipefail
launcher=$1 dir=$2 lib=$3
fail() { echo "start and stop: $lib: $*" >&2; exit 1; }

# SDL takes SIGTERM over once its video is up; until then the signal would
# kill the game outright. Its handler showing in /proc is the sign to go.
sdl_handles_sigterm() {
  local caught
  caught=$(awk '/^SigCgt:/ { print $2 }' "/proc/$1/status" 2>/dev/null) || return 1
  [ -n "$caught" ] && (( (16#$caught >> 14) & 1 ))
}

(cd / && ZQV_SDL=$lib SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy exec timeout -k 5 60 "$launcher") &
watchdog=$!
pid='' tries=0
until [ -n "$pid" ] && sdl_handles_sigterm "$pid" && [ "$(readlink "/proc/$pid/cwd")" = "$dir" ]; do
  kill -0 "$watchdog" 2>/dev/null || { wait "$watchdog" || true; fail "the game ended before it was up"; }
  (( ++tries < 3000 )) || { kill -KILL "$watchdog" ${pid:+"$pid"} 2>/dev/null || true; fail "the game did not come up"; }
  pid=$(pgrep -P "$watchdog" || true)
  sleep 0.01
done
# timeout passes the signal on to the game and ends with its status.
kill -TERM "$watchdog"
status=0
wait "$watchdog" || status=$?
[ "$status" -eq 0 ] || fail "the game ended with status $status on SIGTERM"
echo "start and stop: $lib: started from $dir, status 0 on SIGTERM"
