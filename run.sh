#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds the game and starts it from its
# own directory, which holds the asset folders it reads.
set -euo pipefail
cd "$(dirname "$0")"
. scripts/packages.sh
scripts/install-deps.sh "${BUILD_PACKAGES[@]}"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZQV_BUILD_TESTS=OFF -DZQV_BUILD_BENCH=OFF >/dev/null
cmake --build build -j"$(nproc)" --target zqv_run
cd build/run
exec ./zqv
