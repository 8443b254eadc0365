#!/usr/bin/env bash
# Records which effects the game plays when in two busy replays (fire and
# explosions over a minute and more), then mixes them with the music offline.
#   mix_check.sh REPLAY_HARNESS RUN_DIR MIX_TESTS REPLAY...
set -euo pipefail
harness=$1 run_dir=$2 mix_tests=$3
shift 3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
scores=
for replay in "$@"; do
  name=$(basename "$replay" .replay)
  (cd "$run_dir" && ZQV_SOUND_LOG="$work/$name.score" timeout -k 5 120 "$harness" "$replay" /dev/null)
  scores="$scores $work/$name.score"
done
# The disk driver with no delay mixes as fast as it can; nothing is heard.
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null SDL_DISKAUDIODELAY=0 ZQV_SOUND_SCORES=$scores \
  timeout -k 5 300 "$mix_tests"
