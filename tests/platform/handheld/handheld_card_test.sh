#!/usr/bin/env bash
# Installs the handheld build into a fresh prefix and checks the folder a
# player copies to the card: the game, its assets, its icon and a zqv.gpe
# that starts the game from that folder, wherever the menu runs it from.
#   handheld_card_test.sh BUILD_DIR
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail() { echo "card test: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null
card=$prefix/zqv
for f in zqv zqv.gpe zqv.png font/font.ttf images/ground.jpg images/player.gif music/music.xm \
    sounds/explosion.wav; do
  [ -e "$card/$f" ] || fail "$f not installed"
done
[ -x "$card/zqv" ] && [ -x "$card/zqv.gpe" ] || fail "zqv and zqv.gpe must be executable"
readelf=${ZQV_CROSS_PREFIX:-arm-none-eabi-}readelf
if command -v "$readelf" >/dev/null; then
  "$readelf" -h "$card/zqv" | grep -q 'Machine:.*ARM' || fail "zqv is not an ARM program"
  "$readelf" -h "$card/zqv" | grep -q 'soft-float' || fail "zqv is not built for soft float"
  if "$readelf" -l "$card/zqv" | grep -q INTERP; then fail "zqv is not linked statically"; fi
fi

# The game must run from the card's folder, however zqv.gpe is started: as
# the menu does (chdir to its folder, then exec ./zqv.gpe), or by its full
# path from elsewhere. No command beyond the shell's own: Open2x's busybox
# has no dirname (firmware/busybox-1.1.1/.config), so PATH holds nothing. A
# stand-in for the game notes where it was started.
printf '#!/bin/sh\npwd >started_in\n' >"$card/zqv"
empty=$(mktemp -d)
trap 'rm -rf "$prefix" "$empty"' EXIT
for start in "cd $card && ./zqv.gpe" "cd / && $card/zqv.gpe" "cd / && /bin/sh $card/zqv.gpe"; do
  rm -f "$card/started_in"
  env PATH="$empty" /bin/sh -c "$start" >/dev/null 2>&1 || true
  [ "$(cat "$card/started_in" 2>/dev/null)" = "$card" ] ||
    fail "zqv.gpe, started by '$start' with no commands on PATH, did not start the game in $card"
done
echo "ok: the card folder holds the game, its assets, its icon and a zqv.gpe that starts it there"
