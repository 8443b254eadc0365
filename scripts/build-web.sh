#!/usr/bin/env bash
# Builds the game for a web browser: the libraries through
# scripts/build-libs.sh web (cached), then the site into BUILD_DIR/site/
# (index.html, zqv.js, zqv.wasm, zqv.data, with sw.js, the web manifest and
# the icons: static files) and the replay harness for node, the assets copied
# from a native build.
#   build-web.sh [BUILD_DIR [NATIVE_BUILD_DIR]]   (build-web, build; relative
#   to the current folder)
# A native build without its assets has them built first; where there is none
# it is made as ./run.sh makes it. Installs emscripten, chromium and npm with
# apt, and puppeteer-core (pinned, into BUILD_DIR/node_modules, no browser
# download) for the page's tests. Exits 77 (skipped) when those cannot be
# installed.
set -euo pipefail
build=$(readlink -m "${1:-build-web}")
native=$(readlink -m "${2:-build}")
cd "$(dirname "$0")/.."
. scripts/common.sh
. scripts/packages.sh
puppeteer_version=22.15.0
say() { echo "build-web: $*" >&2; }

# Runs install-deps.sh, telling another apt job's lock from a package that
# cannot be had.
install() {
    local log status=0
    log=$(mktemp)
    scripts/install-deps.sh "$@" 2> >(tee "$log" >&2) || status=$?
    wait
    if [ "$status" -ne 0 ] && grep -qi 'lock' "$log"; then
        say "another apt or dpkg job holds the package lock; run this again once it has finished"
        status=75
    fi
    rm -f "$log"
    return "$status"
}

# The assets come from a native build: made here when missing.
if [ ! -d "$native/run/images" ] || [ ! -f "$native/run/font/font.ttf" ] ||
    [ ! -f "$native/icons/256x256/apps/zqv.png" ]; then
    say "$native has no generated assets yet: building them there first"
    install "${BUILD_PACKAGES[@]}" || exit
    if [ ! -f "$native/CMakeCache.txt" ]; then
        cmake -S . -B "$native" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZQV_BUILD_TESTS=OFF -DZQV_BUILD_BENCH=OFF >/dev/null
    fi
    cmake --build "$native" -j"$ZQV_JOBS" --target zqv_generated_assets zqv_font
fi

# By command: node and npm may come from elsewhere than Debian.
wanted=()
for tool in emcc:emscripten chromium:chromium node:nodejs npm:npm dpkg-source:dpkg-dev; do
    command -v "${tool%%:*}" >/dev/null || wanted+=("${tool#*:}")
done
status=0
install "${wanted[@]}" || status=$?
if [ "$status" -eq 75 ]; then
    exit 1
elif [ "$status" -ne 0 ]; then
    say "skipped: emscripten, chromium or npm cannot be installed"
    exit "$skip_status"
fi
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
libs=$(scripts/build-libs.sh web | tail -1)
mkdir -p "$build"
if [ "$(node -p "try { require('$build/node_modules/puppeteer-core/package.json').version } catch (e) { '' }")" != \
    "$puppeteer_version" ]; then
    # The machine's chromium drives the tests: nothing downloads a browser.
    say "installing puppeteer-core $puppeteer_version into $build/node_modules with npm"
    npm_log=$build/npm-install.log
    if ! PUPPETEER_SKIP_DOWNLOAD=1 npm install --no-audit --no-fund --no-progress --prefix "$build" \
        "puppeteer-core@$puppeteer_version" >"$npm_log" 2>&1; then
        tail -n 15 "$npm_log" >&2
        say "npm could not install puppeteer-core $puppeteer_version (its log: $npm_log; is the npm registry" \
            "reachable?); the game builds, but the page's checks will skip"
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
