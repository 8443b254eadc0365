#!/usr/bin/env bash
# The window under Xvfb: the game starts full screen, Alt+Enter and F11 take
# it to a window and back, and on sdl12-compat the window is the largest
# whole multiple of 320x240 that the game finds room for. Under a window
# manager (openbox) the window also lies wholly on the screen, centred. The
# window's size and place are read from the X server, as a player sees them.
#   window_test.sh PROBE RUN_DIR LAUNCHER
set -euo pipefail
probe=$1 run_dir=$2 launcher=$3
here=$(dirname "$(readlink -f "$0")")
top=$here
until [ -f "$top/scripts/common.sh" ] || [ "$top" = / ]; do top=$(dirname "$top"); done
# shellcheck source=scripts/common.sh
. "$top/scripts/common.sh"

for tool in Xvfb xwininfo xdpyinfo; do
  command -v "$tool" >/dev/null || { echo "window test: $tool is not installed; skipped"; exit 77; }
done
# Under X the drivers that Mesa and D-Bus load and unload keep memory that
# LeakSanitizer can no longer name; the game's own leaks are checked on the
# dummy driver.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
compat_present=1
wm=
command -v openbox >/dev/null && wm=openbox
"$launcher" --sdl12-compat-only -- true >/dev/null || compat_present=

trap stop_x EXIT

fail() { echo "window test: $*" >&2; exit 1; }

window_size() {
  xwininfo -name Z.Q.V | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }'
}

# "placed" when the window lies wholly on the screen and its centre is within
# a title bar's height of the screen's; else its geometry. The window manager
# moves it on its own time, so a few looks are allowed.
window_place() {
  local screen=$1 geometry
  for _ in $(seq 50); do
    geometry=$(xwininfo -name Z.Q.V | awk -v sw="${screen%x*}" -v sh="${screen#*x}" '
      /Absolute upper-left X:/ { x = $4 } /Absolute upper-left Y:/ { y = $4 }
      /Width:/ { w = $2 } /Height:/ { h = $2 }
      END {
        dx = x + w / 2 - sw / 2; dy = y + h / 2 - sh / 2
        on = x >= 0 && y >= 0 && x + w <= sw && y + h <= sh
        print (on && dx * dx <= 32 * 32 && dy * dy <= 32 * 32) ? "placed" : w "x" h "+" x "+" y
      }')
    [ "$geometry" = placed ] && break
    sleep 0.1
  done
  echo "$geometry"
}

# library, screen: with a window manager, the window is placed
check_place() {
  [ -n "$wm" ] || return 0
  local place
  place=$(window_place "$2")
  [ "$place" = placed ] || fail "$1 on $2: window at $place, not wholly on the screen and centred"
}

# One line to the probe, one description back.
step() {
  local reply
  echo "$1" >&"${PROBE[1]}"
  read -r -t 30 reply <&"${PROBE[0]}" || fail "no answer to $1"
  echo "$reply"
}

# library, screen, window expected after Alt+Enter
check() {
  local lib=$1 screen=$2 expected=$3 line
  start_x "$screen" ${wm:+wm}
  coproc PROBE { ZQV_WINDOW=0 ZQV_SDL=$lib SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "$launcher" --dir "$run_dir" -- "$probe"; }
  local pid=$PROBE_PID
  read -r -t 30 line <&"${PROBE[0]}" || fail "$lib: the game did not start"
  [ "$line" = "screen 320x240 16-bit fullscreen same-surface" ] || fail "$lib at start: $line"
  line=$(step toggle)
  [ "$line" = "screen 320x240 16-bit window same-surface" ] || fail "$lib after Alt+Enter: $line"
  [ "$(window_size)" = "$expected" ] || fail "$lib on $screen: window $(window_size), not $expected"
  check_place "$lib after Alt+Enter" "$screen"
  line=$(step f11)
  [ "$line" = "screen 320x240 16-bit fullscreen same-surface" ] || fail "$lib after F11: $line"
  line=$(step f11)
  [ "$line" = "screen 320x240 16-bit window same-surface" ] || fail "$lib after the second F11: $line"
  [ "$(window_size)" = "$expected" ] || fail "$lib on $screen, back in a window: $(window_size), not $expected"
  check_place "$lib after F11" "$screen"
  eval "exec ${PROBE[1]}>&-"  # the end of input quits the game
  wait "$pid" || fail "$lib: the game ended with status $?"
  stop_x
  echo "window test: $lib on $screen: window $expected${wm:+, centred under $wm}"
}

check classic 1920x1080 320x240
check classic 1280x720 320x240
if [ -n "$compat_present" ]; then
  check compat 1920x1080 1280x960
  check compat 1280x720 640x480
  check compat 1280x1024 960x720
  check compat 3840x2160 2560x1920
  check compat 640x480 320x240
else
  echo "window test: sdl12-compat is not installed; its windows skipped"
fi
if [ -z "$wm" ]; then
  echo "window test: no window manager (openbox) installed; the window's place skipped"
  exit 77
fi
