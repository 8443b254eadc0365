#!/usr/bin/env bash
# Measures key press to sound on the desktop: the real game (production
# clock, events, flip and mixer settings) presses E (R: fire a Killer) 24
# times at uneven gaps in play, and the mixer tells when the shot's first
# loud sample leaves the device. The disk audio driver stands in for a sound
# card, paced at one 1,024-frame buffer (23 ms) a write, so the mixer runs in
# real time; the device's own queue is counted as one more buffer. Not a
# test: figures.
#   measure-latency.sh BUILD_DIR
set -euo pipefail
. "$(dirname "$0")/common.sh"
build=$(readlink -f "$1")
cmake --build "$build" -j"$ZQV_JOBS" --target zqv_latency_probe >/dev/null
cd "$build/run"
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null SDL_DISKAUDIODELAY=23 \
  timeout -k 5 120 "$build/tests/platform/desktop/zqv_latency_probe" 2>/dev/null |
  awk '/ heard / { ms[n++] = $4 } / unheard/ { lost++ }
       /^done/ { done = 1 }
       END {
         if (!done || n == 0) { print "measure-latency: the probe did not finish" > "/dev/stderr"; exit 1 }
         for (i = 0; i < n; i++) for (j = i + 1; j < n; j++) if (ms[j] < ms[i]) { t = ms[i]; ms[i] = ms[j]; ms[j] = t }
         sum = 0; for (i = 0; i < n; i++) sum += ms[i]
         printf "key press to sound, %d presses (%d unheard): min %d ms, median %d ms, mean %.1f ms, max %d ms\n",
           n, lost, ms[0], ms[int(n / 2)], sum / n, ms[n - 1]
       }'
