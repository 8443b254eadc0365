#!/usr/bin/env bash
# Measures where the handheld's newlib maths differs from glibc's on the
# inputs the game reaches: the desktop harness plays every replay with its
# calls of sin, cos, sincos, sincosf and atanf logged (a preloaded logger),
# then each logged input is evaluated natively (glibc) and under qemu-arm
# -cpu ti925t (newlib, as the handheld build links it). Prints, for each
# replay and function, the calls and distinct inputs whose results differ,
# and the largest difference in units in the last place. Not part of
# ./test.sh: a measurement (docs/handheld.md has its figures).
#   compare-handheld-maths.sh NATIVE_BUILD_DIR HANDHELD_BUILD_DIR
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/scripts/common.sh"
native=$(cd "$1" && pwd)
handheld=$(cd "$2" && pwd)
prefix=${ZQV_CROSS_PREFIX:-arm-none-eabi-}
layer=$handheld/src/platform/libzqv_kernel_layer.a
[ -x "$native/tests/replay/zqv_replay" ] || { echo "no $native/tests/replay/zqv_replay" >&2; exit 2; }
[ -f "$layer" ] || { echo "no $layer; run scripts/build-handheld.sh" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cat >"$work/log.c" <<'C'
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
static FILE* out;
static void note(char kind, const void* x, int size) {
    if (!out && !(out = fopen(getenv("ZQV_MATHS_LOG"), "ab"))) return;
    fputc(kind, out);
    fwrite(x, size, 1, out);
}
#define REAL(self) static __typeof__(&self) real; if (!real) real = (__typeof__(&self))dlsym(RTLD_NEXT, #self)
float atanf(float x) { REAL(atanf); note('a', &x, 4); return real(x); }
double sin(double x) { REAL(sin); note('s', &x, 8); return real(x); }
double cos(double x) { REAL(cos); note('c', &x, 8); return real(x); }
void sincos(double x, double* s, double* c) { REAL(sincos); note('S', &x, 8); real(x, s, c); }
void sincosf(float x, float* s, float* c) { REAL(sincosf); note('F', &x, 4); real(x, s, c); }
C
cat >"$work/eval.cpp" <<'C'
#include <cmath>
#include <cstdio>
int main(int, char** argv) {
    FILE* in = std::fopen(argv[1], "rb");
    FILE* out = std::fopen(argv[2], "wb");
    for (int kind; (kind = std::fgetc(in)) != EOF;) {
        if (kind == 'a' || kind == 'F') {
            float x, r[2] = {0, 0};
            if (std::fread(&x, 4, 1, in) != 1) break;
            if (kind == 'a') r[0] = std::atan(x);
            else r[0] = std::sin(x), r[1] = std::cos(x);
            std::fwrite(r, sizeof r, 1, out);
        } else {
            double x, r[2] = {0, 0};
            if (std::fread(&x, 8, 1, in) != 1) break;
            if (kind != 'c') r[0] = std::sin(x);
            if (kind != 's') r[kind == 'c' ? 0 : 1] = std::cos(x);
            std::fwrite(r, sizeof r, 1, out);
        }
    }
    return 0;
}
C
gcc -O2 -shared -fPIC "$work/log.c" -o "$work/log.so" -ldl
g++ -O2 -ffp-contract=off "$work/eval.cpp" -o "$work/eval-glibc"
arch="-march=armv4t -mcpu=arm920t -marm -mfloat-abi=soft -fno-short-enums"
"${prefix}g++" $arch -O2 -ffp-contract=off -D_GNU_SOURCE -c "$work/eval.cpp" -o "$work/eval.o"
"${prefix}g++" $arch -static -nostartfiles -Wl,--no-enum-size-warning -Wl,--whole-archive "$layer" \
    -Wl,--no-whole-archive "$work/eval.o" -lm -o "$work/eval-newlib"

cd "$native/run"
for replay in "$root"/tests/replay/replays/*.replay; do
    name=$(basename "$replay" .replay)
    ZQV_MATHS_LOG=$work/$name.log LD_PRELOAD=$work/log.so SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
        "$native/tests/replay/zqv_replay" "$replay" "$work/$name.stats" >/dev/null 2>&1 || true
    [ -s "$work/$name.log" ] || continue
    "$work/eval-glibc" "$work/$name.log" "$work/$name.glibc"
    QEMU_CPU=ti925t qemu-arm "$work/eval-newlib" "$work/$name.log" "$work/$name.newlib"
    python3 - "$name" "$work/$name.log" "$work/$name.glibc" "$work/$name.newlib" <<'PY'
import collections, struct, sys
name, log, glibc, newlib = sys.argv[1:]
names = {'a': 'atanf', 'F': 'sincosf', 's': 'sin', 'c': 'cos', 'S': 'sincos'}
data = open(log, 'rb').read()
inputs, i = [], 0
while i < len(data):
    k = chr(data[i]); n = 4 if k in 'aF' else 8
    inputs.append((k, data[i + 1:i + 1 + n])); i += 1 + n
g, l = open(glibc, 'rb').read(), open(newlib, 'rb').read()
calls, differ = collections.Counter(), collections.Counter()
seen, seenDiffer, ulp = collections.defaultdict(set), collections.defaultdict(set), collections.Counter()
at = 0
for k, x in inputs:
    size, fmt = (8, '<ii') if k in 'aF' else (16, '<qq')
    a, b = struct.unpack_from(fmt, g, at), struct.unpack_from(fmt, l, at); at += size
    calls[k] += 1; seen[k].add(x)
    if a != b:
        differ[k] += 1; seenDiffer[k].add(x)
        ulp[k] = max(ulp[k], max(abs(p - q) for p, q in zip(a, b)))
print(name + ': ' + '; '.join(
    f"{names[k]} {differ[k]}/{calls[k]} calls, {len(seenDiffer[k])}/{len(seen[k])} inputs, at most {ulp[k]} ulp"
    for k in sorted(calls)))
PY
done
