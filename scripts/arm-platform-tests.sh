#!/usr/bin/env bash
# Builds the platform code and its tests for the handheld's ARM920T with
# Debian's ARM cross compiler and runs the tests under qemu-arm. Only the
# platform layer: the handheld SDK's SDL is not available here. Skips (exit 0)
# when the cross compiler or qemu-arm is missing.
set -Eeuo pipefail
# A failure names its line, even where the command itself said nothing.
trap 'echo "${0##*/}: failed with exit status $? at line $LINENO: $BASH_COMMAND" >&2' ERR
cd "$(dirname "$0")/.."

prefix=${ZQV_CROSS_PREFIX:-arm-linux-gnueabi-}
libroot=/usr/${prefix%-}
build=${ZQV_ARM_BUILD_DIR:-build-arm}

for tool in "${prefix}g++" "${prefix}gcc" qemu-arm; do
    if ! command -v "$tool" >/dev/null; then
        echo "arm-platform-tests: skipped: $tool is not installed"
        exit 0
    fi
done
if [ ! -d /usr/src/googletest ]; then
    echo "arm-platform-tests: skipped: /usr/src/googletest is not installed"
    exit 0
fi

cmake -S . -B "$build" \
    -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/gp2x-toolchain.cmake" \
    -DZQV_CROSS_PREFIX="$prefix" \
    -DZQV_PLATFORM_ONLY=ON -DZQV_BUILD_TESTS=ON \
    "-DCMAKE_CROSSCOMPILING_EMULATOR=qemu-arm;-L;$libroot" >/dev/null
cmake --build "$build" -j"$(nproc)"
(cd "$build" && ctest --output-on-failure -j"$(nproc)")
echo "arm-platform-tests: platform tests passed for the ARM920T under qemu-arm"
