#!/usr/bin/env bash
# Installs into a fresh prefix and starts the installed game headless, on
# each SDL the launcher can pick: it must come up from its share/zqv and
# end with status 0 on SIGTERM, which ends the game's loop.
#   install_test.sh BUILD_DIR
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail() { echo "install test: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null
for f in bin/zqv share/zqv/zqv share/zqv/font/font.ttf share/applications/zqv.desktop \
         share/metainfo/io.github.zqv.zqv.metainfo.xml share/man/man6/zqv.6; do
  [ -e "$prefix/$f" ] || fail "$f not installed"
done
[ -x "$prefix/bin/zqv" ] || fail "bin/zqv is not executable"
grep -qx 'Exec=zqv' "$prefix/share/applications/zqv.desktop" || fail "the menu entry does not start zqv"
if [ -d "$build/icons" ]; then
  for size in 16 24 32 48 64 128 256; do
    [ -e "$prefix/share/icons/hicolor/${size}x$size/apps/zqv.png" ] || fail "the ${size}x$size icon is not installed"
  done
fi

run_installed() {
  "$(dirname "$0")/start_and_stop.sh" "$prefix/bin/zqv" "$prefix/share/zqv" "$1" || fail "$1: see above"
}

run_installed classic
if "$prefix/bin/zqv" --sdl12-compat-only -- true >/dev/null; then
  run_installed compat
else
  echo "install test: sdl12-compat is not installed; skipped there"
fi
