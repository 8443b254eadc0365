#!/usr/bin/env bash
# Rewrites the expected statistics beside every replay from the game and the
# assets as they are now. Each changed line is a change of behaviour (or, on
# a "screen" line, of the pictures): read the diff and commit it with the
# change that caused it.
#   scripts/regenerate-replays.sh [BUILD_DIR]     (default: build)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/scripts/common.sh"
build=$(mkdir -p "${1:-$root/build}" && cd "${1:-$root/build}" && pwd)
cmake -S "$root" -B "$build" -DZQV_BUILD_TESTS=ON >/dev/null
cmake --build "$build" -j"$ZQV_JOBS" --target zqv_replay zqv_run
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
harness=$build/tests/replay/zqv_replay
status=0
for replay in "$root"/tests/replay/replays/*.replay; do
  expected=${replay%.replay}.expected
  # A replay that breaks a rule or an expectation keeps its old file.
  if (cd "$build/run" && "$harness" "$replay" "$expected.new"); then
    mv "$expected.new" "$expected"
  else
    rm -f "$expected.new"
    echo "regenerate-replays: $(basename "$replay") failed; its expected file is unchanged" >&2
    status=1
  fi
done
git -C "$root" diff --stat -- tests/replay/replays
exit $status
