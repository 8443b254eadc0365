#!/usr/bin/env bash
# What a player sees and does under Xvfb, read from the X server:
# - with no window manager, on sdl12-compat, on 1920x1080, 1366x768,
#   2560x1440 and 1280x1024: at the start, after Alt+Enter, Alt+Enter again
#   and F11, the whole frame in the largest whole-number blocks that fit,
#   centred;
# - under openbox, on sdl12-compat, full screen in whole-number blocks,
#   centred on black: 4x4 on 1920x1080 and on 1280x1024 (960 of its 1024 rows);
# - on both libraries, the window's icon is the game's, its class "zqv";
# - on both, with another client's window focused (xdotool), the game's
#   clock stands: no tick and no change of shield for 5 s, by the game's own
#   count; back in focus it goes on with no burst.
# The game and its launcher run with x11-utils' programs out of reach
# (xprop, xdpyinfo...): the package does not depend on them.
#   screen_test.sh WINDOW_PROBE FOCUS_PROBE RUN_DIR LAUNCHER
set -euo pipefail
window_probe=$1 focus_probe=$2 run_dir=$3 launcher=$4
here=$(dirname "$(readlink -f "$0")")
top=$here
until [ -f "$top/scripts/common.sh" ] || [ "$top" = / ]; do top=$(dirname "$top"); done
# shellcheck source=scripts/common.sh
. "$top/scripts/common.sh"

for tool in Xvfb xwd xprop xwininfo xdotool xmessage openbox python3; do
  command -v "$tool" >/dev/null || { echo "screen test: $tool is not installed; skipped"; exit 77; }
done
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"  # as in window_test.sh
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
compat_present=1
"$launcher" --sdl12-compat-only -- true >/dev/null || compat_present=

work=$(mktemp -d)
xvfb_pid='' wm_pid='' other_pid=''
cleanup() {
  end_x
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "screen test: $*" >&2; exit 1; }

# The game's PATH: every program of the machine's but x11-utils' own.
mkdir "$work/bin"
find /usr/bin /bin -maxdepth 1 -type f -perm -u+x -exec ln -sf -t "$work/bin" {} + 2>/dev/null || true
find /usr/bin /bin -maxdepth 1 -type l -exec ln -sf -t "$work/bin" {} + 2>/dev/null || true
if dpkg-query -W -f='${Status}' x11-utils 2>/dev/null | grep -q "ok installed"; then
  while read -r path; do
    case $path in /usr/bin/?*|/bin/?*) rm -f "$work/bin/${path##*/}" ;; esac
  done < <(dpkg-query -L x11-utils)
fi
[ ! -e "$work/bin/xprop" ] && [ ! -e "$work/bin/xdpyinfo" ] || fail "xprop or xdpyinfo is still on the game's PATH"
pictures() { python3 "$here/x_pictures.py" "$@"; }

# The X server comes and goes with start_x SIZE [wm] (scripts/common.sh);
# the other client's window goes with it.
end_x() {
  [ -z "$other_pid" ] || { kill "$other_pid" 2>/dev/null || true; wait "$other_pid" 2>/dev/null || true; }
  other_pid=''
  stop_x
}

# One line to the probe, one back.
ask() {
  local reply
  echo "$1" >&"${PROBE[1]}"
  read -r -t 30 reply <&"${PROBE[0]}" || fail "no answer to $1"
  echo "$reply"
}

start_probe() {  # library, probe; the probe's first line is checked by the caller
  coproc PROBE { PATH=$work/bin ZQV_SDL=$1 "$launcher" --dir "$run_dir" -- "$2"; }
  probe_pid=$PROBE_PID
}

stop_probe() {
  eval "exec ${PROBE[1]}>&-"
  wait "$probe_pid" || fail "the game ended with status $?"
}

# The window manager makes the window full screen on its own time.
wait_for_window() {  # size
  for _ in $(seq 100); do
    [ "$(xwininfo -name Z.Q.V 2>/dev/null | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }')" = "$1" ] && return 0
    sleep 0.1
  done
  fail "the window never became $1"
}

# screen, scale, the picture's box, the first line the probe must say, the
# window's size
check_picture() {
  local screen=$1 scale=$2 box=$3 first=$4 window=$5 line
  start_probe compat "$window_probe"
  read -r -t 30 line <&"${PROBE[0]}" || fail "compat on $screen: the game did not start"
  [ "$line" = "$first" ] || fail "compat on $screen at start: $line"
  wait_for_window "$window"
  # The picture follows the window's new size by a frame or two.
  for _ in $(seq 20); do
    ask pass >/dev/null
    ask "dump $work/frame.ppm" >/dev/null
    xwd -root -silent >"$work/shot.xwd"
    line=$(pictures "$work/shot.xwd" picture)
    [ "$line" = "$box" ] && break
  done
  [ "$line" = "$box" ] || fail "compat on $screen: the picture is $line, not $box"
  line=$(pictures "$work/shot.xwd" blocks "$scale")
  [ "$line" = blocks ] || fail "compat on $screen: not in ${scale}x$scale blocks: $line"
  line=$(pictures "$work/shot.xwd" frame "$work/frame.ppm" "$scale")
  [ "$line" = frame ] || fail "compat on $screen: not the game's frame: $line"
  stop_probe
}

# Where no window manager runs nothing enlarges a full-screen window: the
# game sizes it itself, so that every toggle shows the whole picture.
# screen, scale
check_without_wm() {
  local screen=$1 scale=$2 line key
  local w=$((320 * scale)) h=$((240 * scale))
  local box="${w}x$h+$(((${screen%x*} - w) / 2))+$(((${screen#*x} - h) / 2))"
  start_x "$screen"
  start_probe compat "$window_probe"
  read -r -t 30 line <&"${PROBE[0]}" || fail "no window manager, $screen: the game did not start"
  [ "$line" = "screen 320x240 16-bit window same-surface" ] || fail "no window manager, $screen at start: $line"
  for key in start toggle toggle f11; do
    [ "$key" = start ] || ask "$key" >/dev/null
    # The picture follows the window's new size by a frame or two.
    for _ in $(seq 20); do
      ask pass >/dev/null
      ask "dump $work/frame.ppm" >/dev/null
      xwd -root -silent >"$work/shot.xwd"
      line=$(pictures "$work/shot.xwd" whole "$work/frame.ppm" "$scale")
      [ "$line" = "$box whole" ] && break
    done
    [ "$line" = "$box whole" ] || fail "no window manager, $screen, after $key: $line, not $box in ${scale}x$scale blocks"
  done
  stop_probe
  end_x
  echo "screen test: no window manager, $screen: the whole frame, ${scale}x$scale blocks at $box, at the start and after Alt+Enter, Alt+Enter, F11"
}

if [ -n "$compat_present" ]; then
  check_without_wm 1920x1080 4
  check_without_wm 1366x768 3
  check_without_wm 2560x1440 6
  check_without_wm 1280x1024 4
  start_x 1920x1080 wm
  check_picture 1920x1080 4 1280x960+320+60 "screen 320x240 16-bit fullscreen same-surface" 1920x1080
  end_x
  start_x 1280x1024 wm
  check_picture 1280x1024 4 1280x960+0+32 "screen 320x240 16-bit fullscreen same-surface" 1280x1024
  end_x
  echo "screen test: full screen under openbox: 4x4 blocks on 1920x1080 and on 1280x1024, centred on black"
  libs="classic compat"
else
  echo "screen test: sdl12-compat is not installed; its pictures skipped"
  libs=classic
fi

# "ticks T shield S away A lag L" into the array state
read_state() { read -r -a state <<<"$(ask state)"; }
# Asks until the probe's away flag is the one given.
wait_away() {
  for _ in $(seq 100); do
    read_state
    [ "${state[5]}" = "$1" ] && return 0
    sleep 0.1
  done
  fail "$lib: the game's away flag stayed ${state[5]}, not $1"
}

for lib in $libs; do
  start_x 1920x1080 wm
  start_probe "$lib" "$focus_probe"
  read -r -t 30 line <&"${PROBE[0]}" || fail "$lib: the game did not start"
  [ "$line" = playing ] || fail "$lib: the probe said $line"
  game=$(xdotool search --sync --name '^Z\.Q\.V$' | head -n 1)

  icon=$(pictures - icon "$run_dir/icon.png" < <(xprop -id "$game" -f _NET_WM_ICON 32c _NET_WM_ICON))
  [ "$icon" = icon ] || fail "$lib: the window's icon is not the game's: $icon"
  class=$(xprop -id "$game" WM_CLASS)
  [ "$class" = 'WM_CLASS(STRING) = "zqv", "zqv"' ] || fail "$lib: window class $class"

  xdotool windowactivate --sync "$game"
  wait_away 0
  xmessage -name other "another window" >/dev/null 2>&1 &
  other_pid=$!
  other=$(xdotool search --sync --classname '^other$' | head -n 1)
  xdotool windowactivate --sync "$other"
  wait_away 1
  read_state
  before=("${state[@]}")
  sleep 5
  read_state
  [ "${state[1]}" = "${before[1]}" ] || fail "$lib: ${before[1]} ticks, then ${state[1]} with the focus away"
  [ "${state[3]}" = "${before[3]}" ] || fail "$lib: shield ${before[3]}, then ${state[3]} with the focus away"
  xdotool windowactivate --sync "$game"
  wait_away 0
  # Time away left to catch up would show as the game's clock seconds past
  # its next tick (5000 ms here), to be run off one tick a pass.
  [ "${state[7]}" -lt 100 ] || fail "$lib: back in focus the clock is ${state[7]} ms past its tick: a burst to come"
  back=${state[1]}
  sleep 1
  read_state
  [ "${state[1]}" -gt "$back" ] || fail "$lib: no tick after the focus came back"
  [ "${state[7]}" -lt 100 ] || fail "$lib: the clock ${state[7]} ms past its tick a second after the return"
  stop_probe
  end_x
  echo "screen test: $lib: the game's icon and class; focus away for 5 s: ${before[1]} ticks and shield ${before[3]} held, then play on"
done
