#!/usr/bin/env bash
# Builds the whole game and its replay harness for the handheld's ARM920T:
# the libraries through scripts/build-handheld-libs.sh (cached), then zqv and
# zqv_replay with the toolchain file, the assets copied from a native build.
#   build-handheld.sh [BUILD_DIR [NATIVE_BUILD_DIR]]   (build-handheld, build)
# Exits 77 (skipped) when the cross compiler or qemu-arm is missing.
set -Eeuo pipefail
# A failure names its line, even where the command itself said nothing.
trap 'echo "${0##*/}: failed with exit status $? at line $LINENO: $BASH_COMMAND" >&2' ERR
cd "$(dirname "$0")/.."
build=${1:-build-handheld}
native=$(readlink -f "${2:-build}")
prefix=${ZQV_CROSS_PREFIX:-arm-linux-gnueabi-}

for tool in "${prefix}g++" "${prefix}gcc" qemu-arm; do
    if ! command -v "$tool" >/dev/null; then
        echo "build-handheld: skipped: $tool is not installed"
        exit 77
    fi
done
if [ ! -d "$native/run/images" ]; then
    echo "build-handheld: $native/run has no generated assets; build the desktop game first" >&2
    exit 1
fi
sysroot=$(scripts/build-handheld-libs.sh | tail -1)
jobs=$(($(nproc) < 8 ? $(nproc) : 8))
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/gp2x-toolchain.cmake" \
    -DZQV_CROSS_PREFIX="$prefix" -DZQV_HANDHELD_SYSROOT="$sysroot" \
    -DZQV_ASSETS_FROM="$native" -DCMAKE_CROSSCOMPILING_EMULATOR=qemu-arm \
    -DZQV_BUILD_TESTS=ON -DZQV_BUILD_BENCH=OFF -DZQV_WERROR=ON >/dev/null
# Only the game and the harness: the unit tests run natively and, for the
# platform layer, in scripts/arm-platform-tests.sh.
cmake --build "$build" -j"$jobs" --target zqv zqv_replay zqv_run
echo "build-handheld: $build/run/zqv and $build/tests/replay/zqv_replay built against $sysroot"
