#!/usr/bin/env bash
# The soak, in a copy of the run directory without the two JPEG images:
# blitting them from 24 bits is SDL's work, nine tenths of a pass, and would
# stretch a million ticks to a quarter of an hour. Sprites, fonts, music and
# effects stay.
#   soak.sh HARNESS RUN_DIR [SEED [TICKS]]
# ZQV_SOAK_SEED replays a seed through ctest: ZQV_SOAK_SEED=N ctest -R soak
# ZQV_SOAK_TICKS shortens it, for a harness under emulation.
set -euo pipefail
harness=$1 run_dir=$2
shift 2
if [ $# -eq 0 ] && [ -n "${ZQV_SOAK_SEED:-}" ]; then set -- "$ZQV_SOAK_SEED"; fi
if [ $# -le 1 ] && [ -n "${ZQV_SOAK_TICKS:-}" ]; then
  set -- "${1:-$(( $(date +%s) ^ ($$ << 16) ))}" "$ZQV_SOAK_TICKS"
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$run_dir" "$work/run"
rm -f "$work/run/images/ground.jpg" "$work/run/images/menu_background.jpg"
cd "$work/run"
# Within ctest's limit; SIGKILL for a run that SIGTERM does not end.
timeout -k 10 1100 "$harness" --soak "$@"
