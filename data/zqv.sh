#!/bin/sh
# Starts Z.Q.V from its own directory, which holds the asset folders it reads.
# ./run.sh, the installed bin/zqv and the Debian package's /usr/games/zqv are
# this script.
#
# On a desktop with sdl12-compat (Debian: libsdl1.2-compat) the game runs on
# it: full screen keeps the monitor's mode and scales the picture by a whole
# number, and a window (Alt+Enter, F11) is the largest whole multiple of
# 320x240 that fits the screen, with sharp pixels. Classic SDL 1.2 otherwise,
# or with ZQV_SDL=classic. SDL12COMPAT_* settings already in the environment
# win. The game itself reads the screen's size and whether a window manager
# runs, through SDL and Xlib.
#
#   zqv [--help | --version]
#   zqv [--dir DIR] [--sdl12-compat-only] [-- PROGRAM [ARGS...]]
#
# --dir: the game's directory; without it ./zqv runs from ../share/zqv
#   beside this script (cmake --install), or from ../share/games/zqv (the
#   Debian package's /usr/games/zqv), and a PROGRAM from the current directory.
# --sdl12-compat-only: exit 77 (skipped) unless sdl12-compat is used.
# PROGRAM: run in place of ./zqv, under the same settings (tests, probes).
# The game itself is not started without a display (DISPLAY or
# WAYLAND_DISPLAY) unless SDL_VIDEODRIVER names a driver: exit 1; nor on a
# display that nothing serves: exit 255, as when SDL cannot open it.
set -eu

version=0.1

usage() {
  cat <<'USAGE'
Usage: zqv [--help | --version]
Z.Q.V, a small fast top-down shooter. Starts in full screen.

Controls (keyboard; an Xbox-style pad works too):
  arrow keys, keypad   move the ship; up and down in the menu
  Return, keypad 5     choose in the menu
  D / A                turn the target clockwise / counter-clockwise
  W, E                 fire a Killer
  S, Q                 fire a Freezer
  Escape               back to the menu; in the menu, quit
  Alt+Enter, F11       full screen or a window

  -h, --help           show this and exit
  --version            show the version and exit
See zqv(6) for the rules and the settings.
USAGE
}

# Why the display that is set cannot be reached, or nothing. A local X
# display listens on /tmp/.X11-unix/XN, in the file system or in Linux's
# abstract namespace (/proc/net/unix names it with a leading @); a remote one
# is left to SDL. Wayland's socket is WAYLAND_DISPLAY, in XDG_RUNTIME_DIR
# unless it is a path. Classic SDL draws only on X.
dead_display() {
  if [ -n "${DISPLAY:-}" ]; then
    case $DISPLAY in
      :*|unix:*) ;;
      *) return 0 ;;
    esac
    n=${DISPLAY#*:}
    n=${n%%.*}
    socket=/tmp/.X11-unix/X$n
    [ -S "$socket" ] || grep -q " @$socket\$" /proc/net/unix 2>/dev/null ||
      echo "no X server answers on DISPLAY=$DISPLAY"
    return 0
  fi
  case $WAYLAND_DISPLAY in
    /*) socket=$WAYLAND_DISPLAY ;;
    *) socket=${XDG_RUNTIME_DIR:-/run/user/$(id -u)}/$WAYLAND_DISPLAY ;;
  esac
  if [ ! -S "$socket" ]; then
    echo "no Wayland compositor answers on WAYLAND_DISPLAY=$WAYLAND_DISPLAY ($socket)"
  elif [ -z "$compat" ]; then
    echo "classic SDL 1.2 draws only on X, and DISPLAY is not set"
  fi
}

dir=
compat_only=
game=
while [ $# -gt 0 ]; do
  case $1 in
    -h|--help) usage; exit 0 ;;
    --version) echo "zqv $version"; exit 0 ;;
    --dir)
      [ $# -ge 2 ] || { echo "zqv: --dir needs a folder" >&2; exit 2; }
      dir=$2; shift 2 ;;
    --sdl12-compat-only) compat_only=1; shift ;;
    --) shift; break ;;
    *) echo "zqv: unknown option $1 (zqv --help lists them)" >&2; exit 2 ;;
  esac
done
if [ $# -eq 0 ]; then
  # With no display the game would play unseen until killed (sdl12-compat)
  # or draw itself as text (classic SDL). A driver set by hand needs none.
  if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${SDL_VIDEODRIVER:-}" ]; then
    echo "zqv: no display to show the game on (neither DISPLAY nor WAYLAND_DISPLAY is set)" >&2
    exit 1
  fi
  game=1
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

compat=
[ "${ZQV_SDL:-}" = classic ] || compat=$(find_sdl12_compat "$1")
if [ -n "$compat" ]; then
  export LD_LIBRARY_PATH="$compat${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}"
  export SDL12COMPAT_SCALE_METHOD="${SDL12COMPAT_SCALE_METHOD:-nearest}"
elif [ -n "$compat_only" ]; then
  echo "zqv: sdl12-compat is not installed; skipped"
  exit 77
fi
if [ -n "$game" ] && [ -z "${SDL_VIDEODRIVER:-}" ]; then
  dead=$(dead_display)
  if [ -n "$dead" ]; then
    echo "zqv: cannot open the screen: $dead" >&2
    exit 255
  fi
  # Held to the display that is set: on one that stops answering SDL fails
  # (exit 255), where it would fall back to the terminal or to no picture.
  if [ -n "${DISPLAY:-}" ]; then export SDL_VIDEODRIVER=x11; else export SDL_VIDEODRIVER=wayland; fi
fi
# The window's class names the game, as the menu entry's StartupWMClass does.
export SDL_VIDEO_X11_WMCLASS="${SDL_VIDEO_X11_WMCLASS:-zqv}"

# No sound card and no sound server: SDL would try ALSA, which prints its
# errors line by line, and then play silent anyway. Say it once instead.
sound_reachable() {
  [ -n "${PULSE_SERVER:-}" ] && return 0
  run=${XDG_RUNTIME_DIR:-/run/user/$(id -u)}
  [ -S "$run/pulse/native" ] || [ -S "$run/pipewire-0" ] && return 0
  for pcm in /dev/snd/pcm*; do [ -e "$pcm" ] && return 0; done
  [ -e /dev/dsp ]
}
if [ -z "${SDL_AUDIODRIVER:-}" ] && ! sound_reachable; then
  echo "zqv: no sound device found; playing without sound" >&2
  export SDL_AUDIODRIVER=dummy
fi
exec "$@"
