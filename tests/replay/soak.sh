#!/usr/bin/env bash
# The soak, in a copy of the run directory without the two JPEG images:
# blitting them from 24 bits is SDL's work, nine tenths of a pass, and would
# stretch a million ticks to a quarter of an hour. Sprites, fonts, music and
# effects stay.
#   soak.sh HARNESS RUN_DIR [SEED [TICKS]]
set -euo pipefail
harness=$1 run_dir=$2
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$run_dir" "$work/run"
rm -f "$work/run/images/ground.jpg" "$work/run/images/menu_background.jpg"
cd "$work/run"
"$harness" --soak "$@"
