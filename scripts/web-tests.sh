#!/usr/bin/env bash
# The web build's checks (see scripts/build-web.sh):
# - under node, every replay, the broken-asset runs and a seeded soak of
#   100,000 ticks, through ctest in BUILD_DIR, diffed against the same
#   expected files as the desktop's, "N passed, N failed" after them;
# - the site in a real headless chromium, served from 127.0.0.1
#   (tests/web/page_test.js), its first menu frame against the native
#   build's (tests/web/first_menu_frame).
#   web-tests.sh [BUILD_DIR [NATIVE_BUILD_DIR]]   (build-web, build)
# ZQV_WEB_BENCH=1 runs only the page, measuring longer, and first prints the
# site's sizes, for bench/RESULTS.md. Exits 77 (skipped) when puppeteer-core
# is missing.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/common.sh
build=$(readlink -f "${1:-build-web}")
native=$(readlink -f "${2:-build}")
if [ ! -f "$build/site/zqv.wasm" ] || [ ! -f "$build/tests/replay/zqv_replay.js" ]; then
    echo "web-tests: $build has no site or harness; run scripts/build-web.sh" >&2
    exit 2
fi
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ZQV_SOAK_TICKS=${ZQV_SOAK_TICKS:-100000}
if [ -z "${ZQV_WEB_BENCH:-}" ]; then
    ctest_counted "$build" '^(soak|replay|hostile)$'
else
    for f in "$build"/site/*; do
        printf '%-12s %9d bytes, %9d gzipped\n' "$(basename "$f")" "$(stat -c %s "$f")" "$(gzip -9c "$f" | wc -c)"
    done
fi

if [ ! -f "$build/node_modules/puppeteer-core/package.json" ]; then
    echo "web-tests: skipped the page's checks: puppeteer-core is not installed in $build"
    exit "$skip_status"
fi
cmake --build "$native" --target first_menu_frame >/dev/null
work=$(mktemp -d)
server=
trap '[ -z "$server" ] || kill "$server" 2>/dev/null; rm -rf "$work"' EXIT
(cd "$native/run" && "$native/tests/web/first_menu_frame" "$work/first_menu_frame.565")
# A free port on the loopback only.
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
python3 -m http.server "$port" --bind 127.0.0.1 --directory "$build/site" >"$work/server.log" 2>&1 &
server=$!
for _ in $(seq 50); do
    python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$port/')" 2>/dev/null && break
    sleep 0.1
done
NODE_PATH=$build/node_modules timeout 180 node tests/web/page_test.js "http://127.0.0.1:$port/" \
    "$work/first_menu_frame.565" ${ZQV_WEB_BENCH:+--bench}
