#!/usr/bin/env bash
# Runs the whole-game replays (CTest label "replay") once more on
# sdl12-compat, the library ./run.sh gives desktop players, so that both
# libraries are held to the same recorded games. Prints "N passed, N failed"
# last.
#   compat-replays.sh BUILD_DIR
set -Eeuo pipefail
# A failure names its line, even where the command itself said nothing.
trap 'echo "${0##*/}: failed with exit status $? at line $LINENO: $BASH_COMMAND" >&2' ERR
build=$(readlink -f "$1")
here=$(dirname "$(readlink -f "$0")")
. "$here/common.sh"

if ! "$here/../data/zqv.sh" --sdl12-compat-only -- true >/dev/null; then
  echo "compat-replays: sdl12-compat is not installed; skipped"
  exit "$skip_status"
fi
count=$(cd "$build" && ctest -N -L replay | awk '/^Total Tests:/ { print $3 }')
if [ "${count:-0}" -eq 0 ]; then
  echo "compat-replays: no replay tests in $build; skipped"
  exit "$skip_status"
fi
echo "compat-replays: $count replay tests on sdl12-compat"
# The launcher only sets the library path here; the tests keep their own
# working directories and drivers.
ctest_counted "$build" replay "$here/../data/zqv.sh" -- env SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-dummy}" \
  SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
