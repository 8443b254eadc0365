#!/usr/bin/env bash
# Runs the handheld build's whole-game replays, its broken-asset runs, a
# seeded soak of 100,000 ticks and the strace check of the real game, all
# under qemu-arm, through ctest in BUILD_DIR (see scripts/build-handheld.sh).
# The replays diff against the same expected files as the desktop's: one
# game on both machines. Every qemu-arm run counts its unaligned loads and
# stores (tools/arm-unaligned), which must be none: the device's kernel
# gives an unaligned word load another result than qemu. Prints
# "N passed, N failed" last.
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
counted=$(mktemp -d)
trap 'rm -rf "$counted"' EXIT
# The counter is the build machine's, built on its own; nobody (the runs
# that drop root) reads it and appends to its log from a folder of its own.
here=$(cd "$(dirname "$0")/.." && pwd)
unaligned_build=$build/arm-unaligned
cmake -S "$here/tools/arm-unaligned" -B "$unaligned_build" -DCMAKE_BUILD_TYPE=Release >/dev/null &&
    cmake --build "$unaligned_build" >/dev/null || { echo "0 passed, 1 failed: the unaligned counter"; exit 1; }
cp "$unaligned_build/libarm_unaligned.so" "$counted/" && : >"$counted/unaligned.log" &&
    chmod 755 "$counted" && chmod 644 "$counted/libarm_unaligned.so" && chmod 666 "$counted/unaligned.log"
unaligned_self_test=0
"$here/tests/platform/handheld/handheld_unaligned.sh" --self-test "$counted/libarm_unaligned.so" || unaligned_self_test=$?
export QEMU_PLUGIN=$counted/libarm_unaligned.so,log=$counted/unaligned.log
ctest_run "$build" '^(soak|replay|hostile|handheld)$'
unset QEMU_PLUGIN
unaligned=0
"$here/tests/platform/handheld/handheld_unaligned.sh" "$counted/unaligned.log" || unaligned=1
# The unaligned count and its self-test are two checks more.
count_check "$unaligned"
count_check "$unaligned_self_test"
count_report
