#!/bin/sh
# Runs the real handheld game under qemu-arm as nobody where the handheld's
# own answers stand in for the device: its kernel's /proc/cpuinfo, its
# launcher, a framebuffer file, a register block file whose GPIO pins read as
# the key driver's pull-ups leave them, and module commands that fail. qemu
# answers the game's access and open of an absolute path from a folder of
# fakes first (-L); it does not do so for execve, so /sbin is a folder of
# fake commands in a mount namespace of the test's own. Checks that the game
# takes this for the handheld: it runs each module command through /bin/sh
# (fork, execve, wait4), maps the framebuffer and the GPIO block, sets the
# clock in the register file, starts a game on a press of B and quits on
# START, although every command failed.
# Needs root (the mount namespace, then nobody), setpriv and unshare;
# otherwise exit 77, skipped.
# Usage: handheld_zqv_device_fakes.sh ZQV RUN_DIR
set -u
zqv=$1
run_dir=$2
qemu=${QEMU_ARM:-qemu-arm}
here=$(cd "$(dirname "$0")" && pwd)
export QEMU_CPU=ti925t
if [ "$(id -u)" -ne 0 ] || ! command -v setpriv >/dev/null 2>&1 || ! command -v unshare >/dev/null 2>&1 ||
    ! unshare -m true 2>/dev/null; then
    echo "skipped: the device's fakes need root, setpriv and a mount namespace (unshare)"
    exit 77
fi

work=$(mktemp -d)
trap '[ -n "${KEEP:-}" ] || rm -rf "$work"' EXIT
fakes=$work/fakes
trace=$work/trace
commands=$work/commands
mkdir -p "$fakes/usr/gp2x" "$fakes/proc" "$fakes/dev" "$work/sbin"
# Only looked for (access): the exec, which qemu does not redirect, fails as
# where there is no launcher.
printf '#!/bin/sh\nexit 0\n' >"$fakes/usr/gp2x/gp2xmenu"
# Open2x's kernel's text, as tests/support/gp2x_kernel_text.h has it.
printf 'Processor\t: Arm920Tid(wb) rev 0 (v4l)\nBogoMIPS\t: 99.73\nFeatures\t: swp half thumb \n\nHardware\t: GP2X\nRevision\t: 0000\nSerial\t\t: 0000000000000000\n' \
    >"$fakes/proc/cpuinfo"
# drivers/video/mmsp2fb.c: 320 x 240 x 16 bits, smem_len 153,600 bytes.
head -c 153600 /dev/zero >"$fakes/dev/fb0"
: >"$fakes/dev/mmuhack"
# Physical memory up to the register block's end, sparse; the pin levels of
# GPIO C, D and M (0xC0001184, 0xC0001186, 0xC0001198) high: nothing pressed.
mem=$fakes/dev/mem
truncate -s $((0xC0010000)) "$mem"
pins() {  # OFFSET LOW HIGH: a pin-level halfword, little-endian
    printf "\\$(printf %03o "$2")\\$(printf %03o "$3")" | dd of="$mem" bs=1 seek=$(($1)) conv=notrunc 2>/dev/null
}
for level in 0xC0001184 0xC0001186 0xC0001198; do pins $level 255 255; done
# Module commands that note what they were asked and fail.
for c in rmmod insmod; do
    printf '#!/bin/sh\necho "%s $*" >>%s\nexit 1\n' "$c" "$commands" >"$work/sbin/$c"
done
: >"$commands"
: >"$trace"
cp -r "$run_dir" "$work/run" && cp "$zqv" "$work/run/zqv" || exit 1
chmod -R a+rX "$work" && chmod 755 "$work/sbin/"* "$fakes/usr/gp2x/gp2xmenu" &&
    chown -R nobody:nogroup "$work/run" "$trace" "$commands" "$fakes/dev" || exit 1

cd "$work/run" || exit 1
# In the namespace /sbin is the fakes' folder; nobody runs the game.
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout -k 10 240 unshare -m sh -c '
    mount -t tmpfs tmpfs /sbin && cp "$1"/* /sbin/ && chmod 755 /sbin/* || exit 1
    shift
    exec setpriv --reuid=nobody --regid=nogroup --clear-groups "$@"' sh "$work/sbin" \
    "$qemu" -L "$fakes" -d strace -D "$trace" ./zqv >"$work/out" 2>&1 &
game=$!

fail() {
    echo "FAIL: $1"
    echo "--- zqv's output"
    cat "$work/out"
    echo "--- the trace's end"
    tail -20 "$trace"
    kill -KILL "$game" 2>/dev/null
    exit 1
}
# Passes of the main loop, counted by their clock reads: the presses are
# held for passes, not for a time.
passes() { grep -c ' gettimeofday(' "$trace"; }
wait_passes() {
    target=$(($(passes) + $1))
    tries=0
    while [ "$(passes)" -lt "$target" ]; do
        kill -0 "$game" 2>/dev/null || return 1
        tries=$((tries + 1))
        [ "$tries" -lt 2400 ] || fail "zqv made no $1 passes"
        sleep 0.05
    done
}
tries=0
until grep -q 'sounds/explosion.wav' "$trace"; do
    tries=$((tries + 1))
    if [ "$tries" -gt 2400 ] || ! kill -0 "$game" 2>/dev/null; then fail "zqv did not reach its main loop"; fi
    sleep 0.05
done
wait_passes 20 || fail "zqv ended in the menu"
# B (GPIO C bit 13) chooses "Start Game"; START (bit 8) back to the menu.
pins 0xC0001184 255 223
wait_passes 20 || fail "zqv ended on B"
pins 0xC0001184 255 255
wait_passes 20 || fail "zqv ended after B"
pins 0xC0001184 255 254
wait_passes 20 || fail "START ended zqv: B did not start a game"
pins 0xC0001184 255 255
wait_passes 20 || fail "zqv ended after START in play"
# START in the menu quits.
pins 0xC0001184 255 254
if wait_passes 200; then fail "START in the menu did not end zqv"; fi
wait "$game"
status=$?

failed=0
check() {
    echo "FAIL: $1"
    failed=1
}
[ "$status" -eq 0 ] || check "zqv ended with status $status, not 0"
grep -q ' exit(0)' "$trace" || check "the trace does not show zqv exiting"
calls=$(sed -n 's/^[0-9]* \([a-z_0-9]*\)(.*/\1/p' "$trace" | sort -u)
for call in $calls; do
    grep -qx "[0-9]* $call" "$here/linux24_arm_syscalls.txt" || check "called $call, which Linux 2.4 lacks"
done
# Each command through the shell, in a process of its own.
for command in '/sbin/rmmod mmuhack' '/sbin/insmod mmuhack.o'; do
    grep -qF "execve(\"/bin/sh\",{\"/bin/sh\",\"-c\",\"$command\",NULL})" "$trace" ||
        check "no /bin/sh -c \"$command\""
done
[ "$(grep -cE ' (fork|vfork)\(' "$trace")" -eq 3 ] || check "not one fork a command"
grep -qE ' wait4\(' "$trace" || check "no wait4 for a command"
[ "$(cat "$commands")" = "rmmod mmuhack
insmod mmuhack.o
rmmod mmuhack" ] || check "the commands ran as: $(cat "$commands")"
grep -q 'open("/dev/fb0",O_RDWR) = ' "$trace" || check "the framebuffer was not opened"
grep -q 'mmap2(NULL,153600,PROT_READ|PROT_WRITE,MAP_SHARED,' "$trace" || check "the framebuffer was not mapped"
grep -q 'mmap2(NULL,65536,PROT_READ,MAP_SHARED,[0-9]*,0xc0000) = ' "$trace" || check "the GPIO block was not mapped"
[ "$(grep -c 'mmap2(NULL,65536,PROT_READ|PROT_WRITE,MAP_SHARED,[0-9]*,0xc0000) = ' "$trace")" -eq 2 ] ||
    check "the clock's block was not mapped twice"
# The last clock set is 200 MHz: the PLL word 0x4904 at 0xC0000910.
pll=$(od -An -tx2 -j $((0xC0000910)) -N2 "$mem" | tr -d ' ')
[ "$pll" = 4904 ] || check "the PLL word reads $pll, not 4904"
[ -n "$(tr -d '\000' <"$fakes/dev/fb0" | head -c 1)" ] || check "nothing reached the framebuffer"

if [ "$failed" -ne 0 ]; then
    echo "--- zqv's output"
    cat "$work/out"
    exit 1
fi
echo "ok: on the device's fakes zqv ran its module commands through /bin/sh, mapped the screen and the buttons, started a game on B and quit on START, every command failing"
