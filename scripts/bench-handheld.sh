#!/usr/bin/env bash
# Exact ARM instruction counts of the bench's scenes for the handheld build in
# BUILD_DIR, under qemu-arm with the project's own counter (tools/arm-counter):
# the menu pass, and play at 10, 30, 100 and 300 enemies with three bullets
# each; one line a scene, each a tick and its pass, the flip aside, split into
# the game's own work, the backdrop (ground or menu), the sprites and the
# texts, with its time at 250 MHz for 1.2 and 2.0 cycles an instruction.
# Fails when a scene is over its budget. Counts repeat exactly; not timed.
#   scripts/bench-handheld.sh BUILD_DIR [PASSES]      PASSES averaged, default 4
#   scripts/bench-handheld.sh BUILD_DIR --profile SCENE PART
#       where PART (1 game, 2 backdrop, 3 sprites, 4 text) of one pass of
#       SCENE goes, by function, most first
set -Eeuo pipefail
# A failure names its line, even where the command itself said nothing.
trap 'echo "${0##*/}: failed with exit status $? at line $LINENO: $BASH_COMMAND" >&2' ERR
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/scripts/common.sh"
[ $# -ge 1 ] || { echo "usage: bench-handheld.sh BUILD_DIR [PASSES]" >&2; exit 2; }
build=$(cd "$1" && pwd)
passes=${2:-4}
profile=()
if [ "$passes" = --profile ]; then
  [ $# -eq 4 ] || { echo "usage: bench-handheld.sh BUILD_DIR --profile SCENE PART" >&2; exit 2; }
  profile=("$3" "$4")
fi
# The counting bench needs no Google Benchmark: it is built on any handheld build.
cmake -DZQV_BUILD_BENCH=ON "$build" >/dev/null
if ! built=$(cmake --build "$build" -j"$ZQV_JOBS" --target zqv_count_bench 2>&1); then
  echo "$built" >&2
  exit 1
fi
# The counter runs inside qemu, so it is the build machine's: a build of its own.
counter=$build/arm-counter
cmake -S "$root/tools/arm-counter" -B "$counter" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$counter" >/dev/null

# Only the game's own drawing and logic run here, never the handheld's tuning;
# still, as root it runs as nobody, as every handheld build here does.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
for_nobody "$scratch" "$counter/libarm_counter.so" "$build/bench/zqv_count_bench" "$build/run"
plugin=${readable[0]} bench=${readable[1]}
cd "${readable[2]}"
# An ARMv4T core, as the ARM920T: an ARMv5 instruction stops the count.
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy QEMU_CPU=ti925t

if [ ${#profile[@]} -gt 0 ]; then
  # Blocks and symbols merged by address (fixed-width hex sorts as text).
  nm=$(sed -n 's/^CMAKE_NM:FILEPATH=//p' "$build/CMakeCache.txt")
  {
    "$nm" -C --defined-only -n "$bench" | awk '$2 ~ /^[tTwW]$/ { a = $1; $1 = $2 = ""; print a, 0, substr($0, 3) }'
    timeout -k 10 300 "${as_user[@]}" qemu-arm -plugin "$plugin,arg=profile=${profile[1]}" \
      -d plugin "$bench" "${profile[0]}" 1 2>&1 >/dev/null |
      sed -n 's/^arm-counter-block: \(.*\) \(.*\)/\1 1 \2/p'
  } | sort -k1,1 -k2,2n | awk '
    $2 == 0 { $1 = $2 = ""; name = substr($0, 3); next }
    { spent[name] += $3; all += $3 }
    END { for (f in spent) printf "%10d %5.1f%% %s\n", spent[f], 100 * spent[f] / all, f; printf "%10d total\n", all }' |
    sort -rn | head -40
  exit 0
fi

budget() {  # the most ARM instructions a pass may take, or nothing
  # About a tenth to a half above the counts with the word copy, the kept
  # texts and the collision grid (80,901, 186,962, 379,226, 1,064,370 and
  # 3,386,710).
  case $1 in menu) echo 130000 ;; 10) echo 250000 ;; 30) echo 450000 ;; 100) echo 1200000 ;; 300) echo 3600000 ;; esac
}

over=0
for scene in menu 10 30 100 300; do
  # qemu's plugin log is standard error; the program's own output is dropped.
  # The log is kept whole: a qemu that fails says why in it.
  status=0
  log=$(timeout -k 10 300 "${as_user[@]}" qemu-arm -plugin "$plugin" -d plugin \
    "$bench" "$scene" "$passes" 2>&1 >/dev/null) || status=$?
  counts=$(sed -n 's/^arm-counter: //p' <<<"$log")
  read -r game backdrop sprites text _ <<<"$counts"
  if [ -z "${text:-}" ]; then
    echo "bench-handheld: no counts for scene $scene (qemu-arm exit status $status); its last lines:" >&2
    tail -n 5 <<<"$log" >&2
    exit 1
  fi
  line=$(awk -v s="$scene" -v p="$passes" -v g="$game" -v b="$backdrop" -v sp="$sprites" -v t="$text" 'BEGIN {
    g = int(g / p); b = int(b / p); sp = int(sp / p); t = int(t / p); all = g + b + sp + t
    printf "scene=%s arm_instructions=%d ground=%d sprites=%d text=%d game=%d ms_at_250MHz_cpi1.2=%.2f ms_at_250MHz_cpi2.0=%.2f",
      s, all, b, sp, t, g, all * 1.2 / 250000, all * 2.0 / 250000 }')
  total=${line#*arm_instructions=}
  total=${total%% *}
  limit=$(budget "$scene")
  if [ -n "$limit" ]; then
    if [ "$total" -le "$limit" ]; then
      line="$line budget=$limit ok"
    else
      line="$line budget=$limit OVER"
      over=1
    fi
  fi
  echo "$line"
done
if [ $over -ne 0 ]; then
  echo "bench-handheld: a scene is over its budget" >&2
  exit 1
fi
