#!/usr/bin/env bash
# The installed game on a display that is set but dead, on classic SDL and
# on sdl12-compat, as a player starts it (no video driver set):
# - nothing listens on DISPLAY, or on WAYLAND_DISPLAY: the launcher says in
#   one line that the screen cannot be opened and exits 255, at once;
# - a socket is bound where the X server's would be but takes no
#   connection: the game itself exits 255, held to X by the launcher, where
#   SDL would fall back to the terminal (classic) or to no picture.
# Each within 5 s (timeout's own status, 124, would fail the test).
#   dead_display_test.sh LAUNCHER RUN_DIR
set -euo pipefail
launcher=$1 run_dir=$2
# SDL2's failed start leaves D-Bus's memory behind, which LeakSanitizer
# names as the game's; the game's own leaks are checked on the dummy driver.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
work=$(mktemp -d)
holder=
trap '[ -z "$holder" ] || kill "$holder" 2>/dev/null || true; rm -rf "$work"' EXIT
fail() { echo "dead display test: $*" >&2; exit 1; }
mkdir -m 700 "$work/run"

# A display number nothing listens on, in the file system or abstractly.
free_display() {
  local n
  for n in $(seq "$1" "$(($1 + 99))"); do
    [ ! -e "/tmp/.X11-unix/X$n" ] && ! grep -q "/tmp/.X11-unix/X$n\$" /proc/net/unix && { echo "$n"; return; }
  done
  fail "no free display number from $1"
}
dead=$(free_display 900)
# Bound, never listening: connecting is refused.
refusing=$(free_display 800)
python3 -c '
import signal, socket, sys
s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
s.bind("\0/tmp/.X11-unix/X" + sys.argv[1])
print("bound", flush=True)
signal.pause()' "$refusing" >"$work/bound" &
holder=$!
for _ in $(seq 100); do [ -s "$work/bound" ] && break; sleep 0.1; done
[ -s "$work/bound" ] || fail "the refusing socket was not bound"

libs=classic
"$launcher" --sdl12-compat-only -- true >/dev/null 2>&1 && libs="classic compat"
for lib in $libs; do
  # DISPLAY, WAYLAND_DISPLAY; how many lines on standard error, at most
  for case in ":$dead||1" "|wayland-nowhere|1" ":$refusing||9"; do
    IFS='|' read -r display wayland lines <<<"$case"
    status=0
    timeout 5 env -u SDL_VIDEODRIVER -u DISPLAY -u WAYLAND_DISPLAY ZQV_SDL=$lib SDL_AUDIODRIVER=dummy \
      XDG_RUNTIME_DIR="$work/run" ${display:+DISPLAY=$display} ${wayland:+WAYLAND_DISPLAY=$wayland} \
      "$launcher" --dir "$run_dir" </dev/null >"$work/out" 2>"$work/err" || status=$?
    [ "$status" = 255 ] || fail "$lib, DISPLAY '$display' WAYLAND_DISPLAY '$wayland': status $status, not 255: $(cat "$work/err")"
    [ "$(wc -l <"$work/err")" -le "$lines" ] || fail "$lib, '$display' '$wayland': $(cat "$work/err")"
    if [ "$lines" = 1 ]; then
      grep -q "^zqv: cannot open the screen: " "$work/err" || fail "$lib, '$display' '$wayland': the line says $(cat "$work/err")"
    fi
  done
  echo "dead display test: $lib: no X server, no Wayland compositor: one line, 255; a refusing X socket: 255"
done
