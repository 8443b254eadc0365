#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds the game and starts it from its
# own directory, which holds the asset folders it reads. On a desktop it runs
# on sdl12-compat when that can be installed (see docs/desktop.md).
set -euo pipefail
cd "$(dirname "$0")"
. scripts/common.sh
. scripts/packages.sh
scripts/install-deps.sh "${BUILD_PACKAGES[@]}"
# Optional: sdl12-compat for a scaled picture.
scripts/install-deps.sh libsdl1.2-compat ||
  echo "run.sh: sdl12-compat not installed; the game runs on classic SDL 1.2"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZQV_BUILD_TESTS=OFF -DZQV_BUILD_BENCH=OFF >/dev/null
cmake --build build -j"$ZQV_JOBS" --target zqv_run
exec data/zqv.sh --dir build/run
