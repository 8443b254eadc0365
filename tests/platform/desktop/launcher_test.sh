#!/usr/bin/env bash
# The launcher with no display says so in one line on standard error and
# exits 1 without starting the game; with a display, or a video driver set
# by hand, it starts the game. --help and -h print the usage with the
# controls, --version the version of the manual page and the package; both
# exit 0 and start nothing. Every message names the game, "zqv:". Without a
# sound device the game starts silent after at most one line that says so.
# A stand-in ./zqv shows whether it ran, and with which sound driver.
#   launcher_test.sh LAUNCHER
set -euo pipefail
launcher=$1
source_dir=$(dirname "$(readlink -f "$launcher")")/..
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "launcher test: $*" >&2; exit 1; }

printf '#!/bin/sh\necho "started ${SDL_AUDIODRIVER:-}"\n' >"$work/zqv"
chmod +x "$work/zqv"

# DISPLAY, WAYLAND_DISPLAY, SDL_VIDEODRIVER; expected status and output; the
# number of lines on standard error is printed
check() {
  local status=0
  env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ZQV_SDL=classic SDL_AUDIODRIVER=dummy \
    ${1:+DISPLAY=$1} ${2:+WAYLAND_DISPLAY=$2} ${3:+SDL_VIDEODRIVER=$3} \
    "$launcher" --dir "$work" >"$work/out" 2>"$work/err" || status=$?
  [ "$status" = "$4" ] || fail "display '$1' wayland '$2' driver '$3': status $status, not $4"
  [ "$(cat "$work/out")" = "$5" ] || fail "display '$1' wayland '$2' driver '$3': printed '$(cat "$work/out")'"
  echo "$(wc -l <"$work/err")"
}

[ "$(check '' '' '' 1 '')" = 1 ] || fail "no display: not one line on standard error"
grep -q "^zqv: no display" "$work/err" || fail "no display: the line does not say so: $(cat "$work/err")"
check :99 '' '' 0 'started dummy' >/dev/null
check '' wayland-0 '' 0 'started dummy' >/dev/null
check '' '' dummy 0 'started dummy' >/dev/null

# option; expected status; what standard output must hold
for option in --help -h --version --nonsense; do
  status=0
  "$launcher" "$option" >"$work/out" 2>"$work/err" </dev/null || status=$?
  case $option in
    --help|-h)
      [ "$status" = 0 ] || fail "$option: status $status"
      grep -q '^Usage: zqv' "$work/out" || fail "$option: no usage: $(cat "$work/out")"
      grep -q 'Killer' "$work/out" && grep -q 'Alt+Enter' "$work/out" || fail "$option: the controls are missing" ;;
    --version)
      [ "$status" = 0 ] || fail "--version: status $status"
      version=$(sed -n '1s/.*(\(.*\)).*/\1/p' "$source_dir/debian/changelog")
      [ "$(cat "$work/out")" = "zqv $version" ] || fail "--version printed '$(cat "$work/out")', not 'zqv $version'"
      grep -q "\"Z.Q.V $version\"" "$source_dir/data/zqv.6" || fail "the manual page is not of version $version" ;;
    --nonsense)
      [ "$status" = 2 ] || fail "an unknown option: status $status, not 2"
      grep -q '^zqv: unknown option --nonsense' "$work/err" || fail "an unknown option: $(cat "$work/err")" ;;
  esac
  [ ! -s "$work/err" ] || [ "$option" = --nonsense ] || fail "$option: wrote to standard error: $(cat "$work/err")"
done
# With no driver chosen: silent after one line where there is no sound
# device (this machine may have one: then no line, and SDL chooses).
status=0
env -u SDL_AUDIODRIVER ZQV_SDL=classic SDL_VIDEODRIVER=dummy "$launcher" --dir "$work" >"$work/out" 2>"$work/err" ||
  status=$?
[ "$status" = 0 ] || fail "no sound driver chosen: status $status"
case $(wc -l <"$work/err") in
  0) [ "$(cat "$work/out")" = "started " ] || fail "a sound device, yet the driver was set: $(cat "$work/out")" ;;
  1) grep -q '^zqv: no sound device' "$work/err" || fail "no sound device: the line says $(cat "$work/err")"
     [ "$(cat "$work/out")" = "started dummy" ] || fail "no sound device, yet not silent: $(cat "$work/out")" ;;
  *) fail "no sound driver chosen: $(wc -l <"$work/err") lines: $(cat "$work/err")" ;;
esac
echo "launcher test: no display refused in one line; display, Wayland and a set driver start the game;" \
  "--help, -h and --version exit 0; no sound device: $(wc -l <"$work/err") line"
