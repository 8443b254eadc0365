#!/usr/bin/env bash
# The broken-asset campaign, seeded and repeatable: for each of the sixteen
# asset files, TRIALS bit flips (200 by default), cuts at TRIALS/2 places, the
# structural cases that once crashed or hung the libraries (GIF image sizes
# and code sizes, WAV rates, channels, encodings and chunk lengths, XM, JPEG
# and TrueType fields), special files in its place (FIFO, directory, dangling
# symlink, symlink loop, /dev/zero, /dev/null, /dev/urandom, unreadable, a
# 4 GiB sparse file; the unreadable one as the user nobody, from copies it
# can read), a file of each other format under its name, valid files at the
# extremes (largest sizes and counts; tests/replay/extreme_assets.cpp) and a
# damaged file swapped in and out under the good one's name (renameat2
# RENAME_EXCHANGE in a loop) while the game starts. Each trial plays
# tests/replay/replays/hostile_assets.replay under `timeout -k` on each
# build, or (damaged modules, the intact one and the extremes) starts the
# shipped zqv on the disk audio driver without delay until the mixer has
# played the music through, then stops it with SIGTERM. A trial is clean,
# crash, hang, sanitizer, leak or differs (the game ran otherwise than on
# intact files; extremes and swaps are judged by their end alone). Prints a
# table, then "N passed, N failed"; exits 1 on any failure.
#   scripts/fuzz-assets.sh [TRIALS]
# Builds: FUZZ_BUILDS (default "build build-sanitize", each configured with
# -DZQV_BUILD_TESTS=ON; built here if needed). Also FUZZ_SEED (1),
# FUZZ_CUTS (TRIALS/2), FUZZ_JOBS (ZQV_JOBS), FUZZ_TIMEOUT (60 s a run), FUZZ_ONLY (a trial's
# "asset case" must contain it), FUZZ_OUT (where failures are kept) and
# FUZZ_SLICE=1: the structural, special, other-format, extreme and swap cases
# on one file of each kind (picked by the seed), as ./test.sh runs it;
# FUZZ_SWAPS (20 starts a kind), FUZZ_PLAY_SECONDS (80 s of sound mixed);
# FUZZ_ASAN_LIBS=0 leaves out the third build, the sanitizer build over SDL,
# SDL_mixer, libmikmod, FreeType, giflib and libjpeg built with
# AddressSanitizer (scripts/build-libs.sh asan, cached; skipped with a
# message where it cannot be built).
set -Eeuo pipefail
# A failure names its line, even where the command itself said nothing.
trap 'echo "${0##*/}: failed with exit status $? at line $LINENO: $BASH_COMMAND" >&2' ERR
cd "$(dirname "$0")/.."
. scripts/common.sh
trials=${1:-200}
read -r -a builds <<<"${FUZZ_BUILDS:-build build-sanitize}"
for dir in "${builds[@]}"; do
  if [ ! -f "$dir/CMakeCache.txt" ]; then
    flags=()
    [ "$dir" = build-sanitize ] && flags=(-DZQV_SANITIZE=ON -DZQV_BUILD_BENCH=OFF)
    cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZQV_BUILD_TESTS=ON "${flags[@]}" >/dev/null
  fi
  cmake --build "$dir" -j"${FUZZ_JOBS:-$ZQV_JOBS}" --target zqv_replay zqv_run zqv_extreme_assets >/dev/null
done
extremes=$(mktemp -d)
trap 'rm -rf "$extremes"' EXIT
"${builds[0]}/tests/replay/zqv_extreme_assets" "$extremes"
asan_libs=
if [ "${FUZZ_ASAN_LIBS:-1}" = 1 ] && grep -qs 'ZQV_SANITIZE:BOOL=ON' "${builds[@]/%//CMakeCache.txt}"; then
  status=0
  asan_libs=$(scripts/build-libs.sh asan | tail -1) || status=$?
  if [ "$status" -ne 0 ]; then
    echo "fuzz-assets: the instrumented libraries could not be built (status $status); their build is left out"
    asan_libs=
  fi
fi
python3 scripts/fuzz_assets.py --trials "$trials" --truncations "${FUZZ_CUTS:-$((trials / 2))}" \
  --seed "${FUZZ_SEED:-1}" ${FUZZ_SLICE:+--slice} --jobs "${FUZZ_JOBS:-$ZQV_JOBS}" \
  --timeout "${FUZZ_TIMEOUT:-60}" --only "${FUZZ_ONLY:-}" \
  --out "${FUZZ_OUT:-${builds[0]}/fuzz-assets}" --source "$PWD" --extremes "$extremes" \
  --swaps "${FUZZ_SWAPS:-20}" --play-seconds "${FUZZ_PLAY_SECONDS:-80}" --asan-libs "$asan_libs" "${builds[@]}"
