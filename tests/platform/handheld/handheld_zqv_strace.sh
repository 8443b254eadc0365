#!/usr/bin/env bash
# Runs the real handheld game under qemu-arm's strace on an ARMv4T core on
# this machine (dummy drivers, stopped by SIGTERM) and fails if it opens
# /dev/mem or /dev/mmuhack, starts a program or a shell, creates a process,
# changes directory or makes a module call: off the handheld it must leave
# the build machine alone. Each call of its start and shutdown must be one of
# Linux 2.4's (linux24_arm_syscalls.txt).
# With "nobody" it runs as an unprivileged user too (needs root and setpriv;
# otherwise exit 77, skipped).
# Usage: handheld_zqv_strace.sh ZQV RUN_DIR [nobody]
set -u
zqv=$1
run_dir=$2
as=${3:-}
qemu=${QEMU_ARM:-qemu-arm}
here=$(cd "$(dirname "$0")" && pwd)
top=$here
until [ -f "$top/scripts/common.sh" ] || [ "$top" = / ]; do top=$(dirname "$top"); done
# shellcheck source=scripts/common.sh
. "$top/scripts/common.sh"
export QEMU_CPU=ti925t

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
trace=$work/trace
as_user=()
if [ "$as" = nobody ]; then
    if [ "$(id -u)" -ne 0 ] || ! command -v setpriv >/dev/null 2>&1; then
        echo "skipped: running as nobody needs root and setpriv"
        exit 77
    fi
    for_nobody "$work" "$run_dir" "$zqv"
    run_dir=${readable[0]} zqv=${readable[1]}
    # A directory of nobody's own, as a player's is.
    chown -R nobody:nogroup "$run_dir" && touch "$trace" && chown nobody:nogroup "$trace" || exit 1
fi

cd "$run_dir" || exit 1
# qemu passes SIGTERM on to the game, whose handler ends its loop; the
# timeout only ends a game that hangs. The trace goes to a file of its own:
# newlib's exit closes the standard streams, qemu's stderr among them.
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
    timeout -k 10 120 "${as_user[@]}" "$qemu" -d strace -D "$trace" "$zqv" >"$work/out" 2>&1 &
game=$!

# The sound effects are opened after SDL_Init: the last one's open (found or
# not) shows that the main loop is near.
tries=0
until grep -q 'sounds/explosion.wav' "$trace" 2>/dev/null; do
    tries=$((tries + 1))
    if [ "$tries" -gt 1200 ] || ! kill -0 "$game" 2>/dev/null; then
        echo "FAIL: zqv did not reach its main loop"
        cat "$work/out"
        tail -20 "$trace"
        kill -KILL "$game" 2>/dev/null
        exit 1
    fi
    sleep 0.05
done
sleep 1
# timeout hands the signal on to qemu-arm (setpriv has become it).
kill -TERM "$game"
wait "$game"
status=$?

failed=0
fail() {
    echo "FAIL: $1"
    failed=1
}
[ "$status" -eq 0 ] || fail "zqv ended with status $status, not 0"
# Linux 2.4 has no exit_group: the process's one thread exits.
grep -q ' exit(0)' "$trace" || fail "the trace does not show zqv exiting"
calls=$(sed -n 's/^[0-9]* \([a-z_0-9]*\)(.*/\1/p' "$trace" | sort -u)
for call in $calls; do
    grep -qx "[0-9]* $call" "$here/linux24_arm_syscalls.txt" || fail "called $call, which Linux 2.4 lacks"
done
if grep -E '/dev/(mem|mmuhack)' "$trace"; then fail "opened a handheld device"; fi
if grep -E ' (execve|execveat)\(' "$trace"; then fail "ran another program"; fi
if grep -E ' (fork|vfork)\(' "$trace"; then fail "forked a process"; fi
if grep -E ' clone3?\(' "$trace" | grep -v CLONE_THREAD; then fail "started a process, not a thread"; fi
if grep -E ' f?chdir\(' "$trace"; then fail "changed its working directory"; fi
if grep -E ' (init_module|finit_module|delete_module)\(' "$trace"; then fail "loaded or unloaded a module"; fi
if grep -E 'mmuhack|/sbin/|/bin/sh' "$trace"; then fail "named a module command or a shell"; fi
# Its one look for the handheld: the launcher, which is not here.
if grep 'gp2x' "$trace" | grep -v '"/usr/gp2x/gp2xmenu"'; then fail "named another handheld path"; fi

if [ "$failed" -ne 0 ]; then
    echo "--- zqv's output"
    cat "$work/out"
    exit 1
fi
echo "ok: the handheld zqv ran${as:+ as $as} and quit on SIGTERM under qemu-arm without touching a device or running a command"
