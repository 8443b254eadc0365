#!/usr/bin/env bash
# The ARM instructions of every pass of the replays on the handheld build in
# BUILD_DIR, under qemu-arm with the project's counter (tools/arm-counter),
# as scripts/bench-handheld.sh counts the bench's scenes: each pass a tick
# (when one is due) and its pass, the flip aside, here with the harness's own
# small share (its clock, its events). One line a replay: its passes, the
# mean, the 99th percentile, the worst and the pass it was (often the first
# play pass, which renders the HUD's glyphs for the first time), with its
# time at 250 MHz and 2.0 cycles an instruction. Counts repeat exactly in
# the same environment (its size moves the heap a little).
#   scripts/count-handheld-replays.sh BUILD_DIR [NAME...]   default: every replay
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/scripts/common.sh"
[ $# -ge 1 ] || { echo "usage: count-handheld-replays.sh BUILD_DIR [NAME...]" >&2; exit 2; }
build=$(cd "$1" && pwd)
shift
harness=$build/tests/replay/zqv_replay
if [ ! -x "$harness" ]; then
  echo "count-handheld-replays: $build has no handheld zqv_replay; run scripts/build-handheld.sh" >&2
  exit 2
fi
names=("$@")
if [ ${#names[@]} -eq 0 ]; then
  for r in "$root"/tests/replay/replays/*.replay; do names+=("$(basename "$r" .replay)"); done
fi
counter=$build/arm-counter
cmake -S "$root/tools/arm-counter" -B "$counter" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$counter" >/dev/null

# The harness refuses every handheld call; as root it still runs as nobody.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
for_nobody "$scratch" "$counter/libarm_counter.so" "$harness" "$build/run" "$root/tests/replay/replays"
plugin=${readable[0]} harness=${readable[1]} replays=${readable[3]}
cd "${readable[2]}"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ZQV_REPLAY_COUNT_PASSES=1 QEMU_CPU=ti925t
counts=$scratch/counts
for name in "${names[@]}"; do
  replay=$replays/$name.replay
  # qemu's plugin log is standard error; the statistics go to /dev/null.
  timeout -k 10 900 "${as_user[@]}" qemu-arm -plugin "$plugin" -d plugin \
    "$harness" "$replay" /dev/null 2>&1 >/dev/null |
    sed -n 's/^arm-counter: //p' | awk '{ print NR, $1 + $2 + $3 + $4 }' >"$counts"
  if [ ! -s "$counts" ]; then
    echo "count-handheld-replays: no counts for $name" >&2
    exit 1
  fi
  p99=$(sort -k2,2n "$counts" | awk -v n="$(wc -l <"$counts")" 'NR == int(n * 0.99 + 0.5) { print $2 }')
  awk -v r="$name" -v p99="$p99" '
    { n++; all += $2; if ($2 > worst) { worst = $2; at = $1 } }
    END {
      printf "replay=%s passes=%d mean=%d p99=%d worst=%d worst_pass=%d ms_at_250MHz_cpi2.0=%.2f\n",
        r, n, all / n, p99, worst, at, worst * 2.0 / 250000 }' "$counts"
done
