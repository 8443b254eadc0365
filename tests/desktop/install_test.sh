#!/usr/bin/env bash
# Installs into a fresh prefix and starts the installed game headless, on
# each SDL the launcher can pick: it must come up from its share/zqv and
# end with status 0 on SIGTERM, as SDL turns the signal into SDL_QUIT.
#   install_test.sh BUILD_DIR
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail() { echo "install test: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null
for f in bin/zqv share/zqv/zqv share/zqv/font/font.ttf share/applications/zqv.desktop; do
  [ -e "$prefix/$f" ] || fail "$f not installed"
done
[ -x "$prefix/bin/zqv" ] || fail "bin/zqv is not executable"
grep -qx 'Exec=zqv' "$prefix/share/applications/zqv.desktop" || fail "the menu entry does not start zqv"
if [ -e "$build/zqv.png" ]; then
  [ -e "$prefix/share/icons/hicolor/64x64/apps/zqv.png" ] || fail "the icon is not installed"
fi

# SDL takes SIGTERM over once its video is up; until then the signal would
# kill the game outright. Its handler showing in /proc is the sign to go.
sdl_handles_sigterm() {
  local caught
  caught=$(awk '/^SigCgt:/ { print $2 }' "/proc/$1/status" 2>/dev/null) || return 1
  [ -n "$caught" ] && (( (16#$caught >> 14) & 1 ))
}

run_installed() {
  local lib=$1 pid status tries=0
  (cd / && ZQV_SDL=$lib SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy exec "$prefix/bin/zqv") &
  pid=$!
  until sdl_handles_sigterm "$pid" && [ "$(readlink "/proc/$pid/cwd")" = "$prefix/share/zqv" ]; do
    kill -0 "$pid" 2>/dev/null || { wait "$pid" || true; fail "$lib: the game ended before it was up"; }
    (( ++tries < 3000 )) || { kill -9 "$pid"; fail "$lib: the game did not come up"; }
    sleep 0.01
  done
  kill -TERM "$pid"
  status=0
  wait "$pid" || status=$?
  [ "$status" -eq 0 ] || fail "$lib: the installed game ended with status $status on SIGTERM"
  echo "install test: $lib: started from $prefix/share/zqv, status 0 on SIGTERM"
}

run_installed classic
if "$prefix/bin/zqv" --sdl12-compat-only -- true >/dev/null; then
  run_installed compat
else
  echo "install test: sdl12-compat is not installed; skipped there"
fi
