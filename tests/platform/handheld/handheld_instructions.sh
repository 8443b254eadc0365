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

# The ARM920T has no floating point and no coprocessor a program may use: no
# VFP (v..., and the old f... names: fldmiax, fstmiax), no FPA (ldf, stf,
# lfm, sfm, wfs, rfs, the arithmetic; Linux 2.4 emulates it, slowly), no
# cdp, ldc, stc, mcr or mrc at all (mrc p15 c13 is ARMv6K's thread register).
coprocessor='|^(v[a-z]|f[a-z]|ldc|stc|cdp|mcr|mrc|ldf|stf|lfm|sfm|wf[sc]|rf[sc]|adf|suf|rsf|muf|dvf|rdf|pow|rpw|rmf|fml|fdv|frd|pol|mvf|mnf|abs|rnd|sqt|log|lgn|exp|sin|cos|tan|asn|acs|atn|urd|nrm|cmf|cnf)'
later=$later$coprocessor
# The kernel's user helpers at 0xffff0f.. (2.6.12 and later), reached by a
# literal of that page or by mvn rN, #0xf000 (0xffff0fff).
helpers='^0xffff0f[0-9a-f][0-9a-f]$'

# libgcc's unwinder saves and restores iWMMXt registers with coprocessor
# loads and stores (ldc2, stc2; cp0 and cp1, shown as ldf and stf too) and
# VFP registers (fldmiax, fstmiax, vldmia, vstmia), only for frames whose
# unwind tables record such registers: no code built for this core has any
# (readelf -u of both executables shows no such entry).
unreachable='^<__gnu_Unwind_(Save|Restore)_(WMMX[CD]|VFP|VFP_D|VFP_D_16_to_31)>:$'

check() {  # EXECUTABLE: prints what it finds, returns 1 on any
    local exe=$1 found=0
    local listing
    listing=$("$objdump" -d "$exe" 2>/dev/null) || { echo "$exe: objdump cannot read it"; return 1; }
    local bad
    bad=$(awk -v later="$later" -v unreachable="$unreachable" -v helpers="$helpers" '
        /^[0-9a-f]+ <.*>:$/ { fn = $2 }
        fn ~ unreachable { next }
        $1 ~ /^[0-9a-f]+:$/ && length($2) == 8 && $2 ~ /^[0-9a-f]+$/ && $3 ~ later { print fn " " $1 " " $3 " " $4 }
        $1 ~ /^[0-9a-f]+:$/ && $3 == ".word" && $4 ~ helpers { print fn " " $1 " a kernel helper " $4 }
        $1 ~ /^[0-9a-f]+:$/ && $3 == "mvn" && $5 == "#61440" { print fn " " $1 " a kernel helper " $3 " " $4 " " $5 }' <<<"$listing")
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
    fixture() {  # NAME INSTRUCTION [FUNCTION]: INSTRUCTION in FUNCTION
        printf '.syntax unified\n.arm\n.global _start\n_start:\n  mov r0, #0\n  bl %s\n  swi 0x900001\n.type %s, %%function\n%s:\n  %s\n  bx lr\n' \
            "${3:-f}" "${3:-f}" "${3:-f}" "$2" >"$work/$1.s"
        "$as" -march=armv7-a -mfpu=vfpv3 -o "$work/$1.o" "$work/$1.s" && "$ld" -o "$work/$1" "$work/$1.o"
    }
    failed=0
    fixture plain 'smull r0, r1, r2, r3' || exit 1
    check "$work/plain" >/dev/null || { echo "FAIL: an ARMv4T program was refused"; failed=1; }
    # The unwinder's sites, named by symbol, pass; the same anywhere else does not.
    for site in __gnu_Unwind_Save_VFP:'fstmiax r0!, {d0-d3}' __gnu_Unwind_Restore_VFP_D:'vldmia r0!, {d0-d3}' \
        __gnu_Unwind_Restore_WMMXC:'ldc2 p1, c8, [r0], #4'; do
        fixture unwinder "${site#*:}" "${site%%:*}" || exit 1
        check "$work/unwinder" >/dev/null || { echo "FAIL: the unwinder's ${site%%:*} was refused"; failed=1; }
    done
    # FPA by its coprocessor encodings, which the assembler no longer takes
    # by name: ldcl p1 is ldfe, stcl p1 stfe, mcr/mrc p1 opcode 1 wfs/rfs.
    for case in 'blx:blx r3' 'clz:clz r0, r1' 'ldrd:ldrd r0, r1, [r2]' 'strdne:strdne r0, r1, [r2]' \
        'pld:pld [r0]' 'smulbb:smulbb r0, r1, r2' 'rev:rev r0, r1' 'ldrex:ldrex r0, [r1]' \
        'vldmia:vldmia r0!, {d0-d3}' 'vstmia:vstmia r0!, {d0-d3}' 'vpush:vpush {d8}' 'vpop:vpop {d8}' \
        'fldmiax:fldmiax r0!, {d0-d3}' 'fstmiax:fstmiax r0!, {d0-d3}' 'vcvt:vcvt.f64.s32 d0, s0' \
        'vadd:vadd.f32 s0, s1, s2' 'ldfe:ldcl p1, c0, [r0]' 'stfe:stcl p1, c0, [r0]' \
        'wfs:mcr p1, 1, r0, c0, c0, 0' 'rfs:mrc p1, 1, r0, c0, c0, 0' 'tls:mrc p15, 0, r0, c13, c0, 3' \
        'helper_literal:ldr r0, =0xffff0fe0' 'helper_mvn:mvn r3, #0xf000' \
        'unwinder_vfp_elsewhere:fstmiax r0!, {d0-d3}' \
        'eabi:svc 0' 'exit_group:swi 0x9000f8' 'futex:swi 0x9000f0' 'semihosting:swi 0x123456'; do
        fixture "${case%%:*}" "${case#*:}" || exit 1
        if check "$work/${case%%:*}" >/dev/null; then
            echo "FAIL: '${case#*:}' passed the check"
            failed=1
        fi
    done
    [ "$failed" -eq 0 ] &&
        echo "ok: the check refuses each ARMv5-or-later, VFP, FPA and coprocessor instruction, the kernel's helpers and each call 2.4 lacks, and passes the unwinder's sites"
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
