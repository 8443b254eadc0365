#!/usr/bin/env bash
# Builds the game for a web browser: the libraries through
# scripts/build-libs.sh web (cached), then the site into BUILD_DIR/site/
# (index.html, zqv.js, zqv.wasm, zqv.data: static files) and the replay
# harness for node, the assets copied from a native build.
#   build-web.sh [BUILD_DIR [NATIVE_BUILD_DIR]]   (build-web, build)
# Installs emscripten, chromium and npm with apt, and puppeteer-core (pinned,
# into BUILD_DIR/node_modules, no browser download) for the page's tests.
# Exits 77 (skipped) when those cannot be installed.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/common.sh
build=${1:-build-web}
native=$(readlink -f "${2:-build}")
puppeteer_version=22.15.0

# By command: node and npm may come from elsewhere than Debian.
wanted=()
for tool in emcc:emscripten chromium:chromium node:nodejs npm:npm dpkg-source:dpkg-dev; do
    command -v "${tool%%:*}" >/dev/null || wanted+=("${tool#*:}")
done
if ! scripts/install-deps.sh "${wanted[@]}"; then
    echo "build-web: skipped: emscripten, chromium or npm cannot be installed"
    exit "$skip_status"
fi
if [ ! -d "$native/run/images" ]; then
    echo "build-web: $native/run has no generated assets; build the desktop game first" >&2
    exit 1
fi
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
libs=$(scripts/build-libs.sh web | tail -1)
mkdir -p "$build"
if [ "$(node -p "try { require('$PWD/$build/node_modules/puppeteer-core/package.json').version } catch (e) { '' }")" != \
    "$puppeteer_version" ]; then
    # The machine's chromium drives the tests: nothing downloads a browser.
    if ! PUPPETEER_SKIP_DOWNLOAD=1 npm install --silent --no-audit --no-fund --prefix "$build" \
        "puppeteer-core@$puppeteer_version" >&2; then
        echo "build-web: puppeteer-core could not be installed; the page's checks will skip" >&2
    fi
fi
jobs=$ZQV_JOBS
# CMake keeps what pkg-config said: new libraries need a new cache.
if [ -f "$build/CMakeCache.txt" ] && ! grep -qxF "ZQV_WEB_LIBS:PATH=$libs" "$build/CMakeCache.txt"; then
    rm -f "$build/CMakeCache.txt"
fi
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/web-toolchain.cmake" -DZQV_WEB_LIBS="$libs" \
    -DZQV_ASSETS_FROM="$native" -DZQV_BUILD_TESTS=ON -DZQV_BUILD_BENCH=OFF -DZQV_WERROR=ON >/dev/null
# Only the site and the harness: the unit tests run natively.
cmake --build "$build" -j"$jobs" --target zqv_site zqv_replay
echo "build-web: $build/site/ and $build/tests/replay/zqv_replay.js built against $libs"
