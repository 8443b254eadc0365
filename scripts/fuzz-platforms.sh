#!/usr/bin/env bash
# The broken-asset campaign where it did not reach: the handheld build under
# qemu-arm -cpu ti925t (as the user nobody when run as root) with its music
# mixed through the game's /dev/dsp pump into a device that takes every
# byte, and the web build under node with the page's pull of the mixer. For
# each of the sixteen asset files, TRIALS bit flips (20 by default), cuts at
# TRIALS/2 places, the campaign's structural cases, special files in its
# place (not on the web build, whose page reads its own packaged files), a
# file of each other format and the valid extremes
# (scripts/fuzz_assets.py's cases, the same seed, the same files), each
# handed to its kind's runner (tests/fuzz, zqv_fuzz_KIND_files): read as the
# game reads it, checked, and when accepted loaded, drawn or played for a
# minute of song. A run is clean, crash or hang (timeout). Prints a table,
# then "N passed, N failed"; exits 1 on any failure, 77 when neither build
# can be made here.
#   scripts/fuzz-platforms.sh [TRIALS]
# FUZZ_HANDHELD (build-handheld) and FUZZ_WEB (build-web), each built here
# with its runners (scripts/build-handheld.sh, scripts/build-web.sh; "" leaves
# one out), FUZZ_NATIVE (build: the intact files and the extremes), FUZZ_SEED
# (1), FUZZ_CUTS (TRIALS/2), FUZZ_JOBS (ZQV_JOBS), FUZZ_TIMEOUT (300 s a
# run), FUZZ_ONLY, FUZZ_SLICE=1 (the cases the kinds share on one file of
# each kind), FUZZ_OUT (where failures are kept).
set -Eeuo pipefail
trap 'echo "${0##*/}: failed with exit status $? at line $LINENO: $BASH_COMMAND" >&2' ERR
cd "$(dirname "$0")/.."
. scripts/common.sh
trials=${1:-20}
native=${FUZZ_NATIVE:-build}
handheld=${FUZZ_HANDHELD-build-handheld}
web=${FUZZ_WEB-build-web}
runners=(zqv_fuzz_image zqv_fuzz_font zqv_fuzz_module zqv_fuzz_sound)

if [ ! -f "$native/CMakeCache.txt" ]; then
  cmake -S . -B "$native" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZQV_BUILD_TESTS=ON >/dev/null
fi
cmake --build "$native" -j"$ZQV_JOBS" --target zqv_run zqv_extreme_assets >/dev/null
machines=()
if [ -n "$handheld" ]; then
  status=0
  scripts/build-handheld.sh "$handheld" "$native" >/dev/null || status=$?
  if [ "$status" -eq 0 ]; then
    cmake --build "$handheld" -j"$ZQV_JOBS" --target "${runners[@]}" >/dev/null
    machines+=(--handheld "$(cd "$handheld" && pwd)")
  elif [ "$status" -eq "$skip_status" ]; then
    echo "fuzz-platforms: the handheld build cannot be made here; skipped"
  else
    exit "$status"
  fi
fi
if [ -n "$web" ]; then
  status=0
  scripts/build-web.sh "$web" "$native" >/dev/null || status=$?
  if [ "$status" -eq 0 ]; then
    cmake --build "$web" -j"$ZQV_JOBS" --target "${runners[@]}" >/dev/null
    machines+=(--web "$(cd "$web" && pwd)")
  elif [ "$status" -eq "$skip_status" ]; then
    echo "fuzz-platforms: the web build cannot be made here; skipped"
  else
    exit "$status"
  fi
fi
[ ${#machines[@]} -gt 0 ] || exit "$skip_status"
extremes=$(mktemp -d)
trap 'rm -rf "$extremes"' EXIT
"$native/tests/replay/zqv_extreme_assets" "$extremes"
python3 scripts/fuzz_platforms.py --trials "$trials" --truncations "${FUZZ_CUTS:-$((trials / 2))}" \
  --seed "${FUZZ_SEED:-1}" ${FUZZ_SLICE:+--slice} --jobs "${FUZZ_JOBS:-$ZQV_JOBS}" \
  --timeout "${FUZZ_TIMEOUT:-300}" --only "${FUZZ_ONLY:-}" --out "${FUZZ_OUT:-$native/fuzz-platforms}" \
  --run-dir "$(cd "$native/run" && pwd)" --extremes "$extremes" "${machines[@]}"
