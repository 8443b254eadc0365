#!/usr/bin/env bash
# The handheld game's peak resident memory under qemu-arm, with the shipped
# assets and with every asset at the largest size its check accepts
# (zqv_extreme_assets' files, the font padded to the most bytes read): the
# pages of the guest's own address space (its base fixed with -B, read from
# qemu's smaps every 20 ms), apart from qemu's. The game runs SECONDS
# (default 8), then SIGTERM ends it; the device's budget is 20 MB.
#   scripts/measure-handheld-memory.sh HANDHELD_BUILD HOST_BUILD [SECONDS]
set -euo pipefail
[ $# -ge 2 ] || { echo "usage: measure-handheld-memory.sh HANDHELD_BUILD HOST_BUILD [SECONDS]" >&2; exit 2; }
handheld=$(cd "$1" && pwd) host=$(cd "$2" && pwd) seconds=${3:-8}
. "$(dirname "$0")/common.sh"
[ -x "$handheld/run/zqv" ] || { echo "measure-handheld-memory: no handheld zqv in $handheld" >&2; exit 2; }
command -v qemu-arm >/dev/null || { echo "measure-handheld-memory: no qemu-arm" >&2; exit "$skip_status"; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
"$host/tests/replay/zqv_extreme_assets" "$work"
cp -R "$handheld/run" "$work/shipped"
cp -R "$handheld/run" "$work/extremes"
for f in "$work"/extremes/images/*; do cp "$work/scans-50.jpg" "$f"; done
for f in "$work"/extremes/sounds/*; do cp "$work/longest.wav" "$f"; done
cp "$work/largest.xm" "$work/extremes/music/music.xm"
font_bytes=$(sed -n 's/^const size_t maxFontBytes = \(.*\)u << 20;/\1/p' "$(dirname "$0")/../src/assets/asset_budget.h")
size=$(wc -c <"$work/extremes/font/font.ttf")
head -c $((font_bytes * 1048576 - size)) /dev/zero >>"$work/extremes/font/font.ttf"
chmod -R a+rX "$work"
# As root the game still runs as nobody; the dummy drivers stand for the
# screen and the sound device (the mixer loads everything, plays nothing).
as_user=()
[ "$(id -u)" -eq 0 ] && command -v setpriv >/dev/null && as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
for set in shipped extremes; do
  (cd "$work/$set" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy python3 - "$seconds" "${as_user[@]}" <<'PY'
import signal, subprocess, sys, time
base = 0x100000000
seconds = float(sys.argv[1])
p = subprocess.Popen(sys.argv[2:] + ["qemu-arm", "-cpu", "ti925t", "-B", hex(base), "./zqv"],
                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
guest = own = 0
end = time.time() + seconds
while p.poll() is None:
    if time.time() > end:
        p.send_signal(signal.SIGTERM)
        end = float("inf")
    g = q = 0
    inside = False
    try:
        for line in open("/proc/%d/smaps" % p.pid):
            first = line.split()[0]
            if "-" in first and all(c in "0123456789abcdef-" for c in first):
                inside = base <= int(first.split("-")[0], 16) < base + (1 << 32)
            elif line.startswith("Rss:"):
                kb = int(line.split()[1])
                if inside:
                    g += kb
                else:
                    q += kb
    except (OSError, ValueError):
        pass
    guest, own = max(guest, g), max(own, q)
    time.sleep(0.02)
print("the game %.1f MB resident at its peak (qemu's own %.1f MB), exit %d"
      % (guest * 1024 / 1e6, own * 1024 / 1e6, p.returncode))
PY
  ) | sed "s/^/$set: /"
done
