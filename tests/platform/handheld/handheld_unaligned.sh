#!/usr/bin/env bash
# Fails on any unaligned load or store that the qemu plugin
# tools/arm-unaligned counted: on the ARM920T, Linux 2.4 leaves an unaligned
# word load to the ARMv4's rotated result (arch/arm/mm/alignment.c), which
# qemu does not model, so the device would read something else than the
# tests saw.
#   handheld_unaligned.sh LOG               the plugin's lines, one a run
#   handheld_unaligned.sh --self-test PLUGIN  (the count sees a planted
#                                            unaligned load and refuses it)
set -uo pipefail

check() {  # LOG: prints the sums, returns 1 on any unaligned access or no run at all
    local log=$1
    [ -s "$log" ] || { echo "unaligned: no run was counted"; return 1; }
    awk '
        /^arm-unaligned: / { runs++; accesses += $2; unaligned += $4; if ($4 > 0) bad[++n] = $0 }
        END {
            printf "unaligned: %d runs, %.0f loads and stores, %d unaligned\n", runs, accesses, unaligned
            for (i = 1; i <= n && i <= 10; i++) print "  " bad[i]
            exit (runs == 0 || unaligned > 0)
        }' "$log"
}

if [ "${1:-}" = --self-test ]; then
    plugin=$2
    as=${ZQV_CROSS_PREFIX:-arm-none-eabi-}as
    ld=${ZQV_CROSS_PREFIX:-arm-none-eabi-}ld
    command -v "$as" >/dev/null && command -v qemu-arm >/dev/null ||
        { echo "skipped: $as or qemu-arm is not installed"; exit 77; }
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    chmod 755 "$work"
    failed=0
    # A word load one byte past a word's start, then one that is aligned.
    for case in 'unaligned:ldr r1, [r0, #1]' 'aligned:ldr r1, [r0, #4]' 'halfword:ldrh r1, [r0, #3]'; do
        name=${case%%:*}
        printf '.syntax unified\n.arm\n.data\nbuffer: .word 0, 0, 0\n.text\n.global _start\n_start:\n  ldr r0, =buffer\n  %s\n  mov r0, #0\n  swi 0x900001\n' \
            "${case#*:}" >"$work/$name.s"
        "$as" -march=armv4t -o "$work/$name.o" "$work/$name.s" && "$ld" -o "$work/$name" "$work/$name.o" || exit 1
        touch "$work/$name.log" && chmod 666 "$work/$name.log"
        QEMU_PLUGIN="$plugin,log=$work/$name.log" qemu-arm -cpu ti925t "$work/$name" || exit 1
        if check "$work/$name.log" >/dev/null; then
            [ "$name" = aligned ] || { echo "FAIL: the $name load passed"; failed=1; }
        else
            [ "$name" != aligned ] || { echo "FAIL: the aligned load was refused"; failed=1; }
        fi
    done
    : >"$work/none.log"
    if check "$work/none.log" >/dev/null; then echo "FAIL: no run at all passed"; failed=1; fi
    [ "$failed" -eq 0 ] && echo "ok: the unaligned count refuses a planted unaligned load and halfword, and passes an aligned one"
    exit $failed
fi

check "$1"
