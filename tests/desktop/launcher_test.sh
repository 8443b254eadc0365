#!/usr/bin/env bash
# The launcher with no display says so in one line on standard error and
# exits 1 without starting the game; with a display, or a video driver set
# by hand, it starts the game. A stand-in ./zqv shows whether it ran.
#   launcher_test.sh LAUNCHER
set -euo pipefail
launcher=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "launcher test: $*" >&2; exit 1; }

printf '#!/bin/sh\necho started\n' >"$work/zqv"
chmod +x "$work/zqv"

# DISPLAY, WAYLAND_DISPLAY, SDL_VIDEODRIVER; expected status and output
check() {
  local status=0
  env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ZQV_SDL=classic \
    ${1:+DISPLAY=$1} ${2:+WAYLAND_DISPLAY=$2} ${3:+SDL_VIDEODRIVER=$3} \
    "$launcher" --dir "$work" >"$work/out" 2>"$work/err" || status=$?
  [ "$status" = "$4" ] || fail "display '$1' wayland '$2' driver '$3': status $status, not $4"
  [ "$(cat "$work/out")" = "$5" ] || fail "display '$1' wayland '$2' driver '$3': printed '$(cat "$work/out")'"
  echo "$(wc -l <"$work/err")"
}

[ "$(check '' '' '' 1 '')" = 1 ] || fail "no display: not one line on standard error"
grep -q "no display" "$work/err" || fail "no display: the line does not say so: $(cat "$work/err")"
check :99 '' '' 0 started >/dev/null
check '' wayland-0 '' 0 started >/dev/null
check '' '' dummy 0 started >/dev/null
echo "launcher test: no display refused in one line; display, Wayland and a set driver start the game"
