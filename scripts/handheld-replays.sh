#!/usr/bin/env bash
# Runs the handheld build's whole-game replays, its broken-asset runs, a
# seeded soak of 100,000 ticks and the strace check of the real game, all
# under qemu-arm, through ctest in BUILD_DIR (see scripts/build-handheld.sh).
# The replays diff against the same expected files as the desktop's: one
# game on both machines. Prints "N passed, N failed" last.
#   handheld-replays.sh BUILD_DIR
# ZQV_SOAK_SEED replays a soak seed; ZQV_SOAK_TICKS changes its length.
set -uo pipefail
build=$(readlink -f "$1")
if [ ! -x "$build/tests/replay/zqv_replay" ] || [ ! -x "$build/run/zqv" ]; then
    echo "handheld-replays: $build has no handheld zqv and zqv_replay; run scripts/build-handheld.sh" >&2
    exit 2
fi
. "$(dirname "$0")/common.sh"
jobs=$ZQV_JOBS
# An ARMv4T core, the ARM920T's architecture, for every ARM program run.
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy QEMU_CPU=ti925t
export ZQV_SOAK_TICKS=${ZQV_SOAK_TICKS:-100000}
log=$(mktemp)
trap 'rm -f "$log"' EXIT
(cd "$build" && ctest -L '^(soak|replay|hostile|handheld)$' -j"$jobs" --output-on-failure) 2>&1 |
    tee "$log"
summary=$(grep -E 'tests passed, [0-9]+ tests failed out of [0-9]+' "$log")
if [ -z "$summary" ]; then
    echo "0 passed, 1 failed"
    exit 1
fi
failed=$(sed -E 's/.* ([0-9]+) tests failed out of ([0-9]+).*/\1/' <<<"$summary")
total=$(sed -E 's/.* ([0-9]+) tests failed out of ([0-9]+).*/\2/' <<<"$summary")
skipped=$(grep -c '\*\*\*Skipped' "$log")
if [ "$skipped" -gt 0 ]; then
    echo "$((total - failed - skipped)) passed, $failed failed, $skipped skipped"
else
    echo "$((total - failed)) passed, $failed failed"
fi
[ "$failed" -eq 0 ]
