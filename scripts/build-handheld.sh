#!/usr/bin/env bash
# Builds the whole game, its replay harness and the platform tests for the
# handheld's ARM920T with Debian's ARMv4T newlib toolchain: the libraries
# through scripts/build-libs.sh handheld (cached), then the game with the
# toolchain file and the project's own image and text layer, the assets
# copied from a native build. Every ARM program here runs under
# qemu-arm -cpu ti925t, an ARMv4T core.
#   build-handheld.sh [BUILD_DIR [NATIVE_BUILD_DIR]]   (build-handheld, build)
# Exits 77 (skipped) when the cross compiler, newlib or qemu-arm is missing.
set -Eeuo pipefail
# A failure names its line, even where the command itself said nothing.
trap 'echo "${0##*/}: failed with exit status $? at line $LINENO: $BASH_COMMAND" >&2' ERR
cd "$(dirname "$0")/.."
. scripts/common.sh
build=${1:-build-handheld}
native=$(readlink -f "${2:-build}")
prefix=${ZQV_CROSS_PREFIX:-arm-none-eabi-}

for tool in "${prefix}g++" "${prefix}gcc" qemu-arm; do
    if ! command -v "$tool" >/dev/null; then
        echo "build-handheld: skipped: $tool is not installed"
        exit "$skip_status"
    fi
done
if ! echo '#include <vector>' | "${prefix}g++" -x c++ -fsyntax-only - 2>/dev/null; then
    echo "build-handheld: skipped: ${prefix}g++ has no newlib or libstdc++ (libnewlib-arm-none-eabi, libstdc++-arm-none-eabi-newlib)"
    exit "$skip_status"
fi
if [ ! -d "$native/run/images" ]; then
    echo "build-handheld: $native/run has no generated assets; build the desktop game first" >&2
    exit 1
fi
sysroot=$(scripts/build-libs.sh handheld | tail -1)
jobs=$ZQV_JOBS
# A new sysroot (new libraries) makes the cached paths of the old one stale.
if [ "$(cat "$build/.sysroot" 2>/dev/null)" != "$sysroot" ]; then
    rm -f "$build/CMakeCache.txt" "$build/.sysroot"
fi
# A folder configured with another toolchain file (it was
# cmake/gp2x-toolchain.cmake) starts afresh: CMake keeps the first one.
toolchain=$PWD/cmake/handheld-toolchain.cmake
if [ -f "$build/CMakeCache.txt" ] && ! grep -qsF "$toolchain" "$build"/CMakeFiles/*/CMakeSystem.cmake; then
    rm -rf "$build/CMakeCache.txt" "$build/CMakeFiles" "$build/.sysroot"
fi
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DZQV_CROSS_PREFIX="$prefix" -DZQV_HANDHELD_SYSROOT="$sysroot" -DZQV_OWN_IMAGE_TEXT=ON \
    -DZQV_ASSETS_FROM="$native" "-DCMAKE_CROSSCOMPILING_EMULATOR=qemu-arm;-cpu;ti925t" \
    -DZQV_BUILD_TESTS=ON -DZQV_BUILD_BENCH=OFF -DZQV_WERROR=ON >/dev/null
echo "$sysroot" >"$build/.sysroot"
# The game, the harness and the platform layer's tests (run by
# scripts/arm-platform-tests.sh); the other unit tests run natively.
cmake --build "$build" -j"$jobs" --target zqv zqv_replay zqv_run \
    handheld_tuning_tests kernel_abi_tests dsp_audio_tests newlib_syscalls_tests
echo "build-handheld: $build/run/zqv and $build/tests/replay/zqv_replay built against $sysroot"
