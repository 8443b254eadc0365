#!/usr/bin/env bash
# The web build's checks (see scripts/build-web.sh):
# - under node, every replay, the broken-asset runs and a seeded soak of
#   100,000 ticks, through ctest in BUILD_DIR, diffed against the same
#   expected files as the desktop's, "N passed, N failed" after them;
# - the site in a real headless chromium, served from 127.0.0.1 by the test
#   itself (tests/platform/web/page_test.js), its first menu frame against the native
#   build's (tests/platform/web/first_menu_frame, built here when missing).
#   web-tests.sh [BUILD_DIR [NATIVE_BUILD_DIR]]   (build-web, build; relative
#   to the current folder)
# ZQV_WEB_BENCH=1 runs only the page, measuring longer, and first prints the
# site's sizes, for bench/RESULTS.md. Exits 77 (skipped) when puppeteer-core
# is missing.
set -euo pipefail
build=$(readlink -m "${1:-build-web}")
native=$(readlink -m "${2:-build}")
cd "$(dirname "$0")/.."
. scripts/common.sh
if [ ! -f "$build/site/zqv.wasm" ] || [ ! -f "$build/tests/replay/zqv_replay.js" ]; then
    echo "web-tests: $build has no site or harness; run scripts/build-web.sh" >&2
    exit 2
fi
if [ ! -f "$native/CMakeCache.txt" ] || [ ! -d "$native/run/images" ]; then
    echo "web-tests: $native is no desktop build with its assets; run ./run.sh or ./test.sh --quick first" >&2
    exit 2
fi
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ZQV_SOAK_TICKS=${ZQV_SOAK_TICKS:-100000}
if [ -z "${ZQV_WEB_BENCH:-}" ]; then
    ctest_counted "$build" '^(soak|replay|hostile)$'
else
    for f in "$build"/site/*; do
        printf '%-20s %9d bytes, %9d gzipped\n' "$(basename "$f")" "$(stat -c %s "$f")" "$(gzip -9c "$f" | wc -c)"
    done
fi

if [ ! -f "$build/node_modules/puppeteer-core/package.json" ]; then
    echo "web-tests: skipped the page's checks: puppeteer-core is not installed in $build"
    exit "$skip_status"
fi
# The reference frame's program is a target of every desktop build, also of
# one made without the tests (./run.sh).
cmake --build "$native" -j"$ZQV_JOBS" --target first_menu_frame >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$native/run" && "$native/tests/platform/web/first_menu_frame" "$work/first_menu_frame.565")
NODE_PATH=$build/node_modules timeout 300 node tests/platform/web/page_test.js "$build/site" "$work/first_menu_frame.565" \
    ${ZQV_WEB_BENCH:+--bench}
