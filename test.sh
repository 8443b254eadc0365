#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds and runs the tests headless.
#   ./test.sh           everything, as CI runs it: the house rules, the tests
#                       once plainly and once under AddressSanitizer and UBSan,
#                       a slice of the broken-asset campaign, a short run of
#                       the asset checks' fuzz targets, the replays once
#                       more on sdl12-compat, the Debian package's checks, and
#                       the whole game for the handheld (ARMv4T, newlib) under
#                       qemu-arm -cpu ti925t, and the web build's replays under
#                       node and its page in headless chromium, and a slice of
#                       the campaign's files on those two builds
#   ./test.sh --quick   the house rules, the plain build, the unit tests, the
#                       replays and a short soak: the loop while working
# Warnings are errors. ZQV_JOBS sets the number of jobs (the processors).
# A step that cannot run here (a package missing) says so and is skipped;
# the run ends with the list of every check it skipped and why.
set -Eeuo pipefail
# A failing step names itself last, whatever it printed (or did not) before.
trap 'echo "test.sh: failed with exit status $? at line $LINENO: $BASH_COMMAND" >&2' ERR
cd "$(dirname "$0")"
quick=0
case ${1:-} in
  --quick) quick=1 ;;
  "") ;;
  *) echo "usage: ./test.sh [--quick]" >&2; exit 2 ;;
esac
. scripts/common.sh
. scripts/packages.sh
scripts/install-deps.sh "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"

# Every skip a step reports, gathered as the step ends and listed last,
# whether the run passes or fails.
top=$PWD
skips=$(mktemp)
step_log=$(mktemp)
list_skips() {
  echo "test.sh: checks skipped:"
  if [ -s "$skips" ]; then sed 's/^/  /' "$skips"; else echo "  none"; fi
  rm -f "$skips" "$skips.times" "$step_log"
}
trap list_skips EXIT
# Runs a command with its output (both streams) kept to find its skips.
logged() {
  local status=0
  "$@" 2>&1 | tee "$step_log" || status=$?
  python3 "$top/scripts/list_skips.py" "$step_log" >>"$skips"
  return "$status"
}

if [ "$quick" = 0 ]; then
  # One by one when together they fail, to name each that cannot be had.
  if ! scripts/install-deps.sh "${OPTIONAL_TEST_PACKAGES[@]}"; then
    for pkg in "${OPTIONAL_TEST_PACKAGES[@]}"; do
      scripts/install-deps.sh "$pkg" >/dev/null 2>&1 ||
        echo "test.sh: could not install $pkg; the checks that need it are skipped" | tee -a "$skips"
    done
  fi
fi

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ZQV_JOBS

# DIR, then cmake options; the ctest options after "--".
build_and_test() {
  local dir=$1; shift
  local options=()
  while [ $# -gt 0 ] && [ "$1" != -- ]; do options+=("$1"); shift; done
  [ $# -gt 0 ] && shift
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZQV_BUILD_TESTS=ON -DZQV_WERROR=ON "${options[@]}" >/dev/null
  cmake --build "$dir" -j"$ZQV_JOBS"
  # Every test carries a label, so that ctest -L picks each test's kind.
  local unlabelled
  unlabelled=$(cd "$dir" && ctest -N -LE . | grep -E '^ *Test +#' || true)
  if [ -n "$unlabelled" ]; then
    echo "test.sh: tests without a label (LABELS in their CMakeLists.txt):" >&2
    echo "$unlabelled" >&2
    exit 1
  fi
  (cd "$dir" && logged ctest --output-on-failure -j"$ZQV_JOBS" "$@")
}

# Each step's heading says how far into the run it starts,
# and how much processor time the run has taken by then (its programs' user
# and system time), from which its time on fewer cores can be told.
# times, run in this shell, not a subshell, counts the programs it waited for.
cpu_used() {
  times >"$skips.times"
  cpu=$(awk 'NR == 2 { t = 0; for (i = 1; i <= 2; i++) { split($i, a, "m"); t += a[1] * 60 + a[2] } printf "%d", t }' \
    "$skips.times")
}
section() { cpu_used; echo "== $* (at ${SECONDS} s, $cpu s of CPU)"; }

# A script that exits 77 was skipped (its own line says why); any other
# failure ends the run.
step() {
  local status=0 before
  before=$(wc -l <"$skips")
  logged "$@" || status=$?
  if [ "$status" -eq "$skip_status" ]; then
    [ "$(wc -l <"$skips")" -gt "$before" ] || echo "$1: skipped: $(tail -n 1 "$step_log")" >>"$skips"
  elif [ "$status" -ne 0 ]; then
    exit "$status"
  fi
}

section "the house rules"
# While working, on what changed since main and since they last passed.
rules=()
[ "$quick" = 0 ] || rules=(--changed)
logged scripts/check-house-rules.sh --self-test "${rules[@]}"
logged scripts/check-house-rules.sh "${rules[@]}"

if [ "$quick" = 1 ]; then
  section "build, unit tests, replays and a short soak"
  # The soak's seed is printed first; ZQV_SOAK_SEED=N replays it.
  ZQV_SOAK_TICKS=${ZQV_SOAK_TICKS:-200000} \
    build_and_test build -DZQV_BUILD_BENCH=OFF -- -L '^(unit|replay|soak)$'
  cpu_used
  echo "test.sh --quick: all tests passed in ${SECONDS} s, $cpu s of CPU (./test.sh runs everything)"
  exit 0
fi

section "build and tests"
build_and_test build -DZQV_BUILD_BENCH=ON
section "tests under AddressSanitizer and UndefinedBehaviorSanitizer"
# One suppression file for leaks inside the libraries, not the game.
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp" \
  build_and_test build-sanitize -DZQV_SANITIZE=ON -DZQV_BUILD_BENCH=OFF
section "a slice of the broken-asset campaign on both builds and on instrumented libraries (scripts/fuzz-assets.sh runs it all)"
FUZZ_SLICE=1 FUZZ_CUTS=1 FUZZ_SWAPS=4 logged scripts/fuzz-assets.sh 2
section "the asset checks' fuzz targets under libFuzzer, a short seeded run from the game's files (scripts/fuzz-long.sh SECONDS runs them long)"
step scripts/fuzz-long.sh --runs 500
section "the whole-game replays on sdl12-compat, the desktop players' library"
step scripts/compat-replays.sh build
section "the Debian package: lintian, menu entry, AppStream data, manual page, install and remove"
step tests/package/deb_test.sh
section "the whole game for the handheld (ARMv4T newlib build, qemu-arm -cpu ti925t): platform tests, replays, broken assets, soak, strace, instruction and system-call checks"
status=0
logged scripts/build-handheld.sh build-handheld build || status=$?
if [ "$status" -eq 0 ]; then
  logged scripts/arm-platform-tests.sh build-handheld
  logged scripts/handheld-replays.sh build-handheld
  # Exact ARM instruction counts (a few seconds): fails when a pass is over
  # its budget.
  section "the bench's scenes on the handheld build, counted under qemu-arm"
  logged scripts/bench-handheld.sh build-handheld
elif [ "$status" -eq "$skip_status" ]; then
  echo "test.sh: the handheld build was skipped"
else
  echo "test.sh: the handheld build failed with exit status $status" >&2
  exit "$status"
fi
section "the game in a web browser: replays, broken assets and soak under node; the page in headless chromium"
status=0
logged scripts/build-web.sh build-web build || status=$?
if [ "$status" -eq 0 ]; then
  step scripts/web-tests.sh build-web build
elif [ "$status" -eq "$skip_status" ]; then
  echo "test.sh: the web build was skipped"
else
  exit "$status"
fi
section "the campaign's files on the handheld build under qemu-arm, its music mixed, and on the web build under node (scripts/fuzz-platforms.sh runs them all)"
FUZZ_SLICE=1 step scripts/fuzz-platforms.sh 2
cpu_used
echo "test.sh: all tests passed in ${SECONDS} s ($cpu s of CPU)"
