#!/usr/bin/env bash
# Builds the whole game and its replay harness for the handheld's ARM920T:
# the libraries through scripts/build-handheld-libs.sh (cached), then zqv and
# zqv_replay with the toolchain file, the assets copied from a native build.
#   build-handheld.sh [BUILD_DIR [NATIVE_BUILD_DIR]]   (build-handheld, build)
# Exits 77 (skipped) when the cross compiler or qemu-arm is missing.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/common.sh
build=${1:-build-handheld}
native=$(readlink -f "${2:-build}")
prefix=${ZQV_CROSS_PREFIX:-arm-linux-gnueabi-}

for tool in "${prefix}g++" "${prefix}gcc" qemu-arm; do
    if ! command -v "$tool" >/dev/null; then
        echo "build-handheld: skipped: $tool is not installed"
        exit "$skip_status"
    fi
done
if [ ! -d "$native/run/images" ]; then
    echo "build-handheld: $native/run has no generated assets; build the desktop game first" >&2
    exit 1
fi
sysroot=$(scripts/build-handheld-libs.sh | tail -1)
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/gp2x-toolchain.cmake" \
    -DZQV_CROSS_PREFIX="$prefix" -DZQV_HANDHELD_SYSROOT="$sysroot" \
    -DZQV_ASSETS_FROM="$native" -DCMAKE_CROSSCOMPILING_EMULATOR=qemu-arm \
    -DZQV_BUILD_TESTS=ON -DZQV_BUILD_BENCH=OFF -DZQV_WERROR=ON >/dev/null
# The game, the harness and the platform layer's tests: the other unit tests
# run natively.
cmake --build "$build" -j"$ZQV_JOBS" --target zqv zqv_replay zqv_run handheld_tuning_tests asset_files_tests
echo "build-handheld: $build/run/zqv and $build/tests/replay/zqv_replay built against $sysroot"
