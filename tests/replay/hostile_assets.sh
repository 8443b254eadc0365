#!/usr/bin/env bash
# Plays a short replay on one broken asset file, or on all of them at once:
# missing, empty, cut at half, random bytes, and its first 64 bytes kept with
# random bytes after them. Each run must end with status 0 and, screens aside,
# the statistics of the intact game: a broken file is invisible or silent and
# changes nothing else. With nothing drawable at all, every frame stays black.
#   hostile_assets.sh HARNESS RUN_DIR REPLAY EXPECTED ASSET|all ASSETS...
# ASSETS: every asset's path, as the asset table lists them (CMake passes
# them).
set -uo pipefail
harness=$1 run_dir=$2 replay=$3 expected=$4 which=$5
assets=("${@:6}")
[ "$which" = all ] || assets=("$which")
blank_screen=c18e7dc5  # FNV-1a of 320x240 zero pixels
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
grep -v '^  screen ' "$expected" >"$work/expected"
failures=0

random_bytes() {  # COUNT SEED
  perl -e 'srand($ARGV[1]); print map { chr(int(rand(256))) } 1 .. $ARGV[0]' "$1" "$2"
}

break_file() {  # FILE HOW SEED
  local file=$1 how=$2 seed=$3 size
  size=$(stat -c %s "$file")
  case $how in
    missing) rm -f "$file" ;;
    empty) : >"$file" ;;
    half) truncate -s $((size / 2)) "$file" ;;
    random) random_bytes "$size" "$seed" >"$file" ;;
    garbled) { head -c 64 "$file"; random_bytes $((size > 64 ? size - 64 : 0)) "$seed"; } >"$file.new"
             mv "$file.new" "$file" ;;
  esac
}

for how in missing empty half random garbled; do
  rm -rf "$work/run"
  cp -r "$run_dir" "$work/run"
  seed=$(printf '%s %s' "$which" "$how" | cksum | cut -d' ' -f1)
  for asset in "${assets[@]}"; do break_file "$work/run/$asset" "$how" "$seed"; done
  # A library that loops on a broken file must fail the test, not hang it;
  # one stuck where SIGTERM cannot end it is killed 10 s later.
  (cd "$work/run" && timeout -k 10 120 "$harness" "$replay" "$work/stats") >"$work/log" 2>&1
  status=$?
  label="$which $how (random seed $seed)"
  if [ $status -eq 124 ] || [ $status -eq 137 ]; then
    echo "FAIL $label: hung, stopped after 120 s"; failures=$((failures + 1)); continue
  elif [ $status -ne 0 ]; then
    echo "FAIL $label: status $status"; cat "$work/log"; failures=$((failures + 1)); continue
  fi
  if ! grep -v '^  screen ' "$work/stats" | diff -u "$work/expected" - >"$work/diff"; then
    echo "FAIL $label: the game ran differently"; cat "$work/diff"; failures=$((failures + 1)); continue
  fi
  if [ "$which" = all ] && { [ $how = missing ] || [ $how = empty ]; } &&
     grep '^  screen ' "$work/stats" | grep -qv " $blank_screen\$"; then
    echo "FAIL $label: something was drawn"; failures=$((failures + 1)); continue
  fi
  echo "ok   $label"
done
exit $((failures > 0))
