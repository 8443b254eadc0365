#!/usr/bin/env bash
# Runs the handheld build's whole-game replays, its broken-asset runs, a
# seeded soak of 100,000 ticks and the strace check of the real game, all
# under qemu-arm, through ctest in BUILD_DIR (see scripts/build-handheld.sh).
# The replays diff against the same expected files as the desktop's: one
# game on both machines. Prints "N passed, N failed" last.
#   handheld-replays.sh BUILD_DIR
# ZQV_SOAK_SEED replays a soak seed; ZQV_SOAK_TICKS changes its length.
set -euo pipefail
build=$(readlink -f "$1")
if [ ! -x "$build/tests/replay/zqv_replay" ] || [ ! -x "$build/run/zqv" ]; then
    echo "handheld-replays: $build has no handheld zqv and zqv_replay; run scripts/build-handheld.sh" >&2
    exit 2
fi
. "$(dirname "$0")/common.sh"
# An ARMv4T core, the ARM920T's architecture, for every ARM program run.
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy QEMU_CPU=ti925t
export ZQV_SOAK_TICKS=${ZQV_SOAK_TICKS:-100000}
ctest_counted "$build" '^(soak|replay|hostile|handheld)$'
