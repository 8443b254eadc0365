#!/usr/bin/env bash
# Runs the platform layer's tests of the handheld build (its kernel layer,
# sound and tuning) under qemu-arm on an ARMv4T core, as built
# by scripts/build-handheld.sh in BUILD_DIR. Skips (exit 77) when that build
# was skipped or qemu-arm is missing.
#   arm-platform-tests.sh [BUILD_DIR]   (build-handheld)
set -Eeuo pipefail
# A failure names its line, even where the command itself said nothing.
trap 'echo "${0##*/}: failed with exit status $? at line $LINENO: $BASH_COMMAND" >&2' ERR
cd "$(dirname "$0")/.."
. scripts/common.sh
build=${1:-build-handheld}
tests=(handheld_tuning_tests kernel_abi_tests dsp_audio_tests newlib_syscalls_tests)

if ! command -v qemu-arm >/dev/null; then
    echo "arm-platform-tests: skipped: qemu-arm is not installed"
    exit "$skip_status"
fi
for t in "${tests[@]}"; do
    if [ ! -x "$build/tests/platform/handheld/$t" ]; then
        echo "arm-platform-tests: $build has no $t; run scripts/build-handheld.sh $build" >&2
        exit 2
    fi
done
export QEMU_CPU=ti925t
# Each from its own folder, as ctest would run it; the sound's test sets the
# audio driver itself.
for t in "${tests[@]}"; do
    (cd "$build/tests/platform/handheld" && qemu-arm "./$t" --gtest_brief=1)
done
echo "arm-platform-tests: the platform tests passed on an ARMv4T core (qemu-arm -cpu ti925t)"
