#!/usr/bin/env bash
# The launcher with no display says so in one line on standard error and
# exits 1 without starting the game; with a display that nothing serves (X
# or Wayland) it says so in one line and exits 255; with a live display, or
# a video driver set by hand, it starts the game, held to that display's
# driver. --help and -h print the usage with the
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

printf '#!/bin/sh\necho "started ${SDL_AUDIODRIVER:-} ${SDL_VIDEODRIVER:-}"\n' >"$work/zqv"
chmod +x "$work/zqv"

# A display served: a socket where the X server's would be, in Linux's
# abstract namespace, on the first free number past 500, and a Wayland
# compositor's in a runtime folder of the test's own. Nothing answers on
# them: the stand-in game never connects.
mkdir -m 700 "$work/run"
python3 - "$work/run/wayland-test" >"$work/sockets" <<'PY' &
import signal, socket, sys
x = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
for n in range(500, 600):
    try:
        x.bind(f"\0/tmp/.X11-unix/X{n}")
        break
    except OSError:
        continue
x.listen(1)
w = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
w.bind(sys.argv[1])
w.listen(1)
print(n, flush=True)
signal.pause()
PY
sockets_pid=$!
trap 'kill "$sockets_pid" 2>/dev/null || true; rm -rf "$work"' EXIT
for _ in $(seq 100); do [ -s "$work/sockets" ] && break; sleep 0.1; done
live_x=:$(cat "$work/sockets")
# A display number nothing listens on, in the file system or abstractly.
dead_x=
for n in $(seq 900 999); do
  [ ! -e "/tmp/.X11-unix/X$n" ] && ! grep -q "/tmp/.X11-unix/X$n\$" /proc/net/unix && { dead_x=:$n; break; }
done
[ -n "$dead_x" ] || fail "no free display number in 900-999"

# DISPLAY, WAYLAND_DISPLAY, SDL_VIDEODRIVER; expected status and output; the
# number of lines on standard error is printed
check() {
  local status=0
  env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ZQV_SDL="${lib:-classic}" SDL_AUDIODRIVER=dummy \
    XDG_RUNTIME_DIR="$work/run" ${1:+DISPLAY=$1} ${2:+WAYLAND_DISPLAY=$2} ${3:+SDL_VIDEODRIVER=$3} \
    "$launcher" --dir "$work" >"$work/out" 2>"$work/err" || status=$?
  [ "$status" = "$4" ] || fail "display '$1' wayland '$2' driver '$3': status $status, not $4"
  [ "$(cat "$work/out")" = "$5" ] || fail "display '$1' wayland '$2' driver '$3': printed '$(cat "$work/out")'"
  echo "$(wc -l <"$work/err")"
}

[ "$(check '' '' '' 1 '')" = 1 ] || fail "no display: not one line on standard error"
grep -q "^zqv: no display" "$work/err" || fail "no display: the line does not say so: $(cat "$work/err")"
# display, Wayland display; the line that refuses it
for dead in "$dead_x|" "$dead_x.0|" "|wayland-nowhere" "|$work/nowhere"; do
  [ "$(check "${dead%|*}" "${dead#*|}" '' 255 '')" = 1 ] || fail "dead display $dead: not one line on standard error"
  grep -q "^zqv: cannot open the screen: no .* answers on" "$work/err" ||
    fail "dead display $dead: the line does not say so: $(cat "$work/err")"
done
check "$live_x" '' '' 0 'started dummy x11' >/dev/null
check "$live_x" wayland-nowhere '' 0 'started dummy x11' >/dev/null
check '' '' dummy 0 'started dummy dummy' >/dev/null
check "$dead_x" '' dummy 0 'started dummy dummy' >/dev/null
# Wayland: sdl12-compat's SDL2 draws there, classic SDL only on X.
[ "$(check '' wayland-test '' 255 '')" = 1 ] && grep -q "^zqv: cannot open the screen: classic SDL" "$work/err" ||
  fail "classic SDL on Wayland alone: $(cat "$work/err")"
if "$launcher" --sdl12-compat-only -- true >/dev/null; then
  lib=compat check '' wayland-test '' 0 'started dummy wayland' >/dev/null
  lib=compat check '' "$work/run/wayland-test" '' 0 'started dummy wayland' >/dev/null
fi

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
  0) [ "$(cat "$work/out")" = "started  dummy" ] || fail "a sound device, yet the driver was set: $(cat "$work/out")" ;;
  1) grep -q '^zqv: no sound device' "$work/err" || fail "no sound device: the line says $(cat "$work/err")"
     [ "$(cat "$work/out")" = "started dummy dummy" ] || fail "no sound device, yet not silent: $(cat "$work/out")" ;;
  *) fail "no sound driver chosen: $(wc -l <"$work/err") lines: $(cat "$work/err")" ;;
esac
echo "launcher test: no display refused in one line, a dead X or Wayland display too (255);" \
  "a live display and a set driver start the game;" \
  "--help, -h and --version exit 0; no sound device: $(wc -l <"$work/err") line"
