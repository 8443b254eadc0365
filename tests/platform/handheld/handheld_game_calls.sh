#!/bin/sh
# Plays a whole game (a replay: start, play, game over, shutdown) with the
# handheld build's harness under qemu-arm's strace on an ARMv4T core, and
# fails on any system call that Linux 2.4 lacks (linux24_arm_syscalls.txt).
# The harness is the game with scripted input: the same libraries and kernel
# layer as zqv.
# Usage: handheld_game_calls.sh HARNESS RUN_DIR REPLAY
#        handheld_game_calls.sh --self-test   (a program that ends through
#        exit_group, a call of 2.6, must fail the check)
set -u
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if [ "${1:-}" = --self-test ]; then
    prefix=${ZQV_CROSS_PREFIX:-arm-none-eabi-}
    command -v "${prefix}as" >/dev/null || { echo "skipped: ${prefix}as is not installed"; exit 77; }
    mkdir "$work/self"
    printf '.arm\n.global _start\n_start:\n  mov r0, #0\n  swi 0x9000f8\n' >"$work/self/p.s"
    "${prefix}as" -o "$work/self/p.o" "$work/self/p.s" && "${prefix}ld" -o "$work/self/p" "$work/self/p.o" || exit 1
    if "$0" "$work/self/p" "$work/self" none >"$work/self/out"; then
        echo "FAIL: exit_group passed the check"
        exit 1
    fi
    grep -q 'exit_group, which Linux 2.4 lacks' "$work/self/out" || { cat "$work/self/out"; exit 1; }
    echo "ok: the check refuses a call that Linux 2.4 lacks"
    exit 0
fi
harness=$1 run_dir=$2 replay=$3

cd "$run_dir" || exit 1
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy QEMU_CPU=ti925t \
    timeout -k 10 300 "${QEMU_ARM:-qemu-arm}" -d strace -D "$work/trace" "$harness" "$replay" "$work/stats" \
    >"$work/out" 2>&1
status=$?
failed=0
[ "$status" -eq 0 ] || { echo "FAIL: the replay ended with status $status"; cat "$work/out"; failed=1; }
grep -q ' exit(0)' "$work/trace" || { echo "FAIL: the trace does not show the harness exiting"; failed=1; }
calls=$(sed -n 's/^[0-9]* \([a-z_0-9]*\)(.*/\1/p' "$work/trace" | sort -u)
for call in $calls; do
    if ! grep -qx "[0-9]* $call" "$here/linux24_arm_syscalls.txt"; then
        echo "FAIL: called $call, which Linux 2.4 lacks"
        failed=1
    fi
done
[ "$failed" -eq 0 ] && echo "ok: a whole game made only Linux 2.4's calls:" $calls
exit $failed
