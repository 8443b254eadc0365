#!/usr/bin/env bash
# The broken-asset campaign, seeded and repeatable: for each of the sixteen
# asset files, TRIALS bit flips (200 by default), cuts at TRIALS/2 places, the
# structural cases that once crashed or hung the libraries (GIF image sizes
# and code sizes, WAV rates, channels, encodings and chunk lengths, XM, JPEG
# and TrueType fields), special files in its place (FIFO, directory, dangling
# symlink, symlink loop, /dev/zero, /dev/null, /dev/urandom, unreadable, a
# 4 GiB sparse file) and a file of each other format under its name. Each
# trial plays tests/replay/replays/hostile_assets.replay under `timeout -k`
# on each build and is clean, crash, hang, sanitizer, leak or differs (the
# game ran otherwise than on intact files). Prints a table, then
# "N passed, N failed"; exits 1 on any failure.
#   scripts/fuzz-assets.sh [TRIALS]
# Builds: FUZZ_BUILDS (default "build build-sanitize", each configured with
# -DZQV_BUILD_TESTS=ON; built here if needed). Also FUZZ_SEED (1),
# FUZZ_CUTS (TRIALS/2), FUZZ_JOBS (ZQV_JOBS), FUZZ_TIMEOUT (60 s a run), FUZZ_ONLY (a trial's
# "asset case" must contain it), FUZZ_OUT (where failures are kept) and
# FUZZ_SLICE=1: the structural, special and other-format cases on one file
# of each kind (picked by the seed), as ./test.sh runs it.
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
  cmake --build "$dir" -j"${FUZZ_JOBS:-$ZQV_JOBS}" --target zqv_replay zqv_run >/dev/null
done
exec python3 scripts/fuzz_assets.py --trials "$trials" --truncations "${FUZZ_CUTS:-$((trials / 2))}" \
  --seed "${FUZZ_SEED:-1}" ${FUZZ_SLICE:+--slice} --jobs "${FUZZ_JOBS:-$ZQV_JOBS}" \
  --timeout "${FUZZ_TIMEOUT:-60}" --only "${FUZZ_ONLY:-}" \
  --out "${FUZZ_OUT:-${builds[0]}/fuzz-assets}" --source "$PWD" "${builds[@]}"
