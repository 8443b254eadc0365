#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds everything and runs every test
# headless: once plainly, once under AddressSanitizer and UBSan, the replays
# once more on sdl12-compat, the platform tests for the handheld's ARM920T
# under qemu, and the Debian package's checks. The house rules are checked
# first, and warnings are errors.
set -euo pipefail
cd "$(dirname "$0")"
. scripts/packages.sh
scripts/install-deps.sh "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
scripts/install-deps.sh "${OPTIONAL_TEST_PACKAGES[@]}" || echo "test.sh: optional packages not installed; their checks will skip"

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
jobs=$(nproc)

build_and_test() {
  local dir=$1; shift
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZQV_BUILD_TESTS=ON -DZQV_WERROR=ON "$@" >/dev/null
  cmake --build "$dir" -j"$jobs"
  (cd "$dir" && ctest --output-on-failure -j"$jobs")
}

echo "== the house rules"
scripts/check-house-rules.sh --self-test
scripts/check-house-rules.sh
echo "== build and tests"
build_and_test build -DZQV_BUILD_BENCH=ON
echo "== tests under AddressSanitizer and UndefinedBehaviorSanitizer"
# One suppression file for leaks inside the libraries, not the game.
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp" \
  build_and_test build-sanitize -DZQV_SANITIZE=ON -DZQV_BUILD_BENCH=OFF
echo "== a slice of the broken-asset campaign on both builds and on instrumented libraries (scripts/fuzz-assets.sh runs it all)"
FUZZ_SLICE=1 FUZZ_CUTS=1 FUZZ_SWAPS=4 FUZZ_JOBS="$jobs" scripts/fuzz-assets.sh 2
echo "== the whole-game replays on sdl12-compat, the desktop players' library"
scripts/compat-replays.sh build
echo "== the Debian package: lintian, menu entry, AppStream data, manual page, install and remove"
tests/package/deb_test.sh
if [ -x scripts/arm-platform-tests.sh ]; then
  echo "== platform tests for the handheld (ARM920T under qemu)"
  scripts/arm-platform-tests.sh
fi
if [ -x scripts/build-handheld.sh ]; then
  echo "== the whole game for the handheld (ARM920T under qemu): replays, broken assets, soak, strace"
  status=0
  scripts/build-handheld.sh build-handheld build || status=$?
  if [ "$status" -eq 0 ]; then
    scripts/handheld-replays.sh build-handheld
    # Exact ARM instruction counts (a few seconds): fails when a pass is over
    # its budget.
    echo "== the bench's scenes on the handheld build, counted under qemu-arm"
    scripts/bench-handheld.sh build-handheld
  elif [ "$status" -ne 77 ]; then
    exit "$status"
  fi
fi
echo "test.sh: all tests passed"
