#!/usr/bin/env bash
# The cost of a play pass over scenes of 10, 30, 100 and 300 enemies (three
# bullets each, five explosions), against a plain copy of one 320x240 16-bit
# frame. Not a test: it prints figures.
#   scripts/bench.sh [BUILD_DIR] [Google Benchmark options]   times and ratios
#   scripts/bench.sh [BUILD_DIR] --callgrind [PASSES]         instructions a pass
# Instruction counts do not drift with the machine's load; times do.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/scripts/common.sh"
build=$root/build
if [ $# -gt 0 ] && [ "${1#-}" = "$1" ]; then build=$(cd "$1" && pwd); shift; fi
cmake -S "$root" -B "$build" -DZQV_BUILD_BENCH=ON >/dev/null
cmake --build "$build" -j"$ZQV_JOBS" --target zqv_bench zqv_run >/dev/null
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
bench=$build/bench/zqv_bench
cd "$build/run"

if [ "${1:-}" != --callgrind ]; then
  [ $# -gt 0 ] || set -- --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
  exec "$bench" "$@"
fi

command -v valgrind >/dev/null || { echo "bench.sh: --callgrind needs valgrind" >&2; exit 1; }
passes=${2:-20}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
instructions() {  # PART ENEMIES: instructions per pass inside measuredPass
  valgrind --tool=callgrind --callgrind-out-file="$work/out" --toggle-collect='*measuredPass*' \
    "$bench" --passes "$1" "$2" "$passes" >/dev/null 2>&1
  local total
  total=$(sed -n 's/^summary: *//p' "$work/out")
  echo $((total / passes))
}
floor=$(instructions copy 0)
printf '%-10s %8s %14s %14s\n' part enemies instr/pass "x frame copy"
printf '%-10s %8s %14d %14.1f\n' copy - "$floor" 1
ir=$(instructions menu 0)
printf '%-10s %8s %14d %14.1f\n' menu - "$ir" "$(awk -v a="$ir" -v b="$floor" 'BEGIN { print a / b }')"
for part in whole logic drawing; do
  for n in 10 30 100 300; do
    ir=$(instructions "$part" "$n")
    printf '%-10s %8d %14d %14.1f\n' "$part" "$n" "$ir" "$(awk -v a="$ir" -v b="$floor" 'BEGIN { print a / b }')"
  done
done
