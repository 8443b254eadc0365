#!/usr/bin/env bash
# Fails when an ARM executable holds an instruction the ARM920T (ARMv4T) does
# not have, or makes a system call other than the old way (swi 0x900000+n)
# with an n of Linux 2.4's table (linux24_arm_syscalls.txt).
#   handheld_instructions.sh EXECUTABLE...
#   handheld_instructions.sh --self-test   (the check catches what it must)
# Exits 77 (skipped) without arm-none-eabi-objdump.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
objdump=${ZQV_CROSS_PREFIX:-arm-none-eabi-}objdump
command -v "$objdump" >/dev/null || { echo "skipped: $objdump is not installed"; exit 77; }

# ARMv5 and later, by mnemonic (any condition suffix): v5T, v5TE, v6, v6K, v6T2,
# v7. smull, smlal, umull and umlal are ARMv4 and pass; smlal with a half
# (smlalbb) or a pair (smlald) does not.
later='^(blx|clz|bkpt|ldrd|strd|pld|pli|mcrr|mrrc|cdp2|ldc2|stc2|mcr2|mrc2|smul[bt]|smulw|smla[bt]|smlaw|smlal[bt]|smlald|smlsl|smlsd|smlad|smuad|smusd|smmul|smmla|smmls|qadd|qsub|qdadd|qdsub|qasx|qsax|shadd|uhadd|ldrex|strex|clrex|rev|rbit|sxt|uxt|sel|ssat|usat|pkh|umaal|usad|cps|srs|rfe|setend|movw|movt|ubfx|sbfx|bfi|bfc|mls|wfi|wfe|sev|yield|dmb|dsb|isb|sdiv|udiv|vmov|vldr|vstr|vmrs|vmsr|vadd|vmul|ldrht|strht|ldrsbt|ldrsht)'

# libgcc's unwinder saves and restores iWMMXt registers with coprocessor
# loads and stores (ldc2, stc2), only for frames whose unwind tables record
# such registers: no code built for this core has any.
unreachable='^<__gnu_Unwind_(Save|Restore)_WMMX[CD]>:$'

check() {  # EXECUTABLE: prints what it finds, returns 1 on any
    local exe=$1 found=0
    local listing
    listing=$("$objdump" -d "$exe" 2>/dev/null) || { echo "$exe: objdump cannot read it"; return 1; }
    local bad
    bad=$(awk -v later="$later" -v unreachable="$unreachable" '
        /^[0-9a-f]+ <.*>:$/ { fn = $2 }
        fn ~ unreachable { next }
        $1 ~ /^[0-9a-f]+:$/ && length($2) == 8 && $2 ~ /^[0-9a-f]+$/ && $3 ~ later { print fn " " $1 " " $3 " " $4 }' <<<"$listing")
    if [ -n "$bad" ]; then
        echo "$exe: $(wc -l <<<"$bad") instructions the ARMv4T lacks, the first:"
        head -10 <<<"$bad"
        found=1
    fi
    local calls
    calls=$(awk '$1 ~ /^[0-9a-f]+:$/ && length($2) == 8 && $2 ~ /^[0-9a-f]+$/ && $3 ~ /^(svc|swi)/ { print $1 " " $4 }' <<<"$listing")
    local numbers
    numbers=$(awk '!/^#/ { print $1 }' "$here/linux24_arm_syscalls.txt")
    while read -r at imm; do
        [ -n "$at" ] || continue
        local value=$((imm))
        local n=$((value - 0x900000))
        if [ "$value" -lt $((0x900000)) ] || ! grep -qx "$n" <<<"$numbers"; then
            echo "$exe: at $at a system call Linux 2.4 lacks or the new way: svc $imm"
            found=1
        fi
    done <<<"$calls"
    [ -n "$calls" ] || { echo "$exe: no system call at all"; found=1; }
    return $found
}

if [ "${1:-}" = --self-test ]; then
    as=${ZQV_CROSS_PREFIX:-arm-none-eabi-}as
    ld=${ZQV_CROSS_PREFIX:-arm-none-eabi-}ld
    command -v "$as" >/dev/null || { echo "skipped: $as is not installed"; exit 77; }
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    fixture() {  # NAME INSTRUCTION
        printf '.syntax unified\n.arm\n.global _start\n_start:\n  mov r0, #0\n  %s\n  swi 0x900001\n' "$2" >"$work/$1.s"
        "$as" -march=armv7-a -o "$work/$1.o" "$work/$1.s" && "$ld" -o "$work/$1" "$work/$1.o"
    }
    failed=0
    fixture plain 'smull r0, r1, r2, r3' || exit 1
    check "$work/plain" >/dev/null || { echo "FAIL: an ARMv4T program was refused"; failed=1; }
    for case in 'blx:blx r3' 'clz:clz r0, r1' 'ldrd:ldrd r0, r1, [r2]' 'strdne:strdne r0, r1, [r2]' \
        'pld:pld [r0]' 'smulbb:smulbb r0, r1, r2' 'rev:rev r0, r1' 'ldrex:ldrex r0, [r1]' \
        'eabi:svc 0' 'exit_group:swi 0x9000f8' 'futex:swi 0x9000f0' 'semihosting:swi 0x123456'; do
        fixture "${case%%:*}" "${case#*:}" || exit 1
        if check "$work/${case%%:*}" >/dev/null; then
            echo "FAIL: '${case#*:}' passed the check"
            failed=1
        fi
    done
    [ "$failed" -eq 0 ] && echo "ok: the check refuses each ARMv5-or-later instruction and each call 2.4 lacks"
    exit $failed
fi

status=0
for exe in "$@"; do
    if check "$exe"; then
        echo "ok: $exe: ARMv4T instructions only; $(
            "$objdump" -d "$exe" | grep -cE '	(svc|swi)	') system calls, each swi 0x900000+n of Linux 2.4"
    else
        status=1
    fi
done
exit $status
