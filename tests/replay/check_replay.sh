#!/usr/bin/env bash
# Plays a replay and diffs its statistics against the expected file.
#   check_replay.sh HARNESS RUN_DIR REPLAY EXPECTED [ASSET...]
# With ASSETs, plays in a copy of the run directory without those files.
set -euo pipefail
harness=$1 run_dir=$2 replay=$3 expected=$4
shift 4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
dir=$run_dir
if [ $# -gt 0 ]; then
  dir=$work/run
  cp -r "$run_dir" "$dir"
  for asset in "$@"; do rm -f "$dir/$asset"; done
fi
# A run that hangs is killed: SIGTERM ends the loop, SIGKILL a stuck library.
(cd "$dir" && timeout -k 10 300 "$harness" "$replay" "$work/stats")
diff -u "$expected" "$work/stats"
