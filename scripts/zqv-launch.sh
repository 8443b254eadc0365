#!/bin/sh
# Starts Z.Q.V from its own directory, which holds the asset folders it reads.
# Both ./run.sh and the installed bin/zqv are this script.
#
# On a desktop with sdl12-compat (Debian: libsdl1.2-compat) the game runs on
# it: full screen keeps the monitor's mode and scales the picture, and a
# window (Alt+Enter, F11) is the largest whole multiple of 320x240 that fits
# the screen, with sharp pixels. Classic SDL 1.2 otherwise, or with
# ZQV_SDL=classic. SDL12COMPAT_* settings already in the environment win.
#
#   zqv-launch.sh [--dir DIR] [--sdl12-compat-only] [-- PROGRAM [ARGS...]]
#
# --dir: the game's directory; without it ./zqv runs from ../share/zqv
#   beside this script (cmake --install), or from ../share/games/zqv (the
#   Debian package's /usr/games/zqv), and a PROGRAM from the current directory.
# --sdl12-compat-only: exit 77 (skipped) unless sdl12-compat is used.
# PROGRAM: run in place of ./zqv, under the same settings (tests, probes).
# The game itself is not started without a display (DISPLAY or
# WAYLAND_DISPLAY) unless SDL_VIDEODRIVER names a driver: exit 1.
set -eu

dir=
compat_only=
while [ $# -gt 0 ]; do
  case $1 in
    --dir) dir=$2; shift 2 ;;
    --sdl12-compat-only) compat_only=1; shift ;;
    --) shift; break ;;
    *) echo "zqv-launch: unknown option $1" >&2; exit 2 ;;
  esac
done
if [ $# -eq 0 ]; then
  # With no display the game would play unseen until killed (sdl12-compat)
  # or draw itself as text (classic SDL). A driver set by hand needs none.
  if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${SDL_VIDEODRIVER:-}" ]; then
    echo "zqv: no display to show the game on (neither DISPLAY nor WAYLAND_DISPLAY is set)" >&2
    exit 1
  fi
  [ -n "$dir" ] || dir=$(dirname "$(readlink -f "$0")")/../share/zqv
  # The Debian package's /usr/games/zqv has its game in ../share/games/zqv.
  case $dir in */../share/zqv) [ -e "$dir/zqv" ] || dir=${dir%/zqv}/games/zqv ;; esac
  set -- ./zqv
fi
[ -z "$dir" ] || cd "$dir"

# sdl12-compat sits in a sdl12-compat folder beside classic SDL 1.2, whose
# place the dynamic linker knows for this program's architecture.
find_sdl12_compat() {
  sdl=$(ldd "$1" 2>/dev/null | awk '$1 == "libSDL-1.2.so.0" { print $3 }')
  for lib in "${sdl%/*}/sdl12-compat/libSDL-1.2.so.0" "$sdl" \
             /usr/lib/"$(uname -m)"-linux-gnu*/sdl12-compat/libSDL-1.2.so.0; do
    case $lib in */sdl12-compat/libSDL-1.2.so.0) [ -e "$lib" ] && { echo "${lib%/*}"; return; } ;; esac
  done
  return 0
}

# The largest whole factor of 320x240 that fits the screen, leaving room for
# a title bar and a panel; 2 when the screen cannot be read.
window_scale() {
  size=$(xdpyinfo 2>/dev/null | awk '/dimensions:/ { print $2; exit }') || size=
  w=${size%x*}
  h=${size#*x}
  case $w$h in ''|*[!0-9]*) echo 2; return ;; esac
  f=$(( w / 320 ))
  [ $(( (h - 80) / 240 )) -lt "$f" ] && f=$(( (h - 80) / 240 ))
  [ "$f" -ge 1 ] || f=1
  echo "$f"
}

compat=
[ "${ZQV_SDL:-}" = classic ] || compat=$(find_sdl12_compat "$1")
if [ -n "$compat" ]; then
  export LD_LIBRARY_PATH="$compat${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}"
  export SDL12COMPAT_SCALE_METHOD="${SDL12COMPAT_SCALE_METHOD:-nearest}"
  export SDL12COMPAT_WINDOW_SCALING="${SDL12COMPAT_WINDOW_SCALING:-$(window_scale)}"
elif [ -n "$compat_only" ]; then
  echo "zqv-launch: sdl12-compat is not installed; skipped"
  exit 77
fi
exec "$@"
