#!/bin/sh
# Runs the desktop game headless under strace and fails if it opens the
# handheld's devices, runs any command, loads a module or changes to the
# launcher's directory, or opens an asset file more than once. Usage: desktop_zqv_strace.sh ZQV RUN_DIR
# Exit 77 (skipped) where strace cannot trace.
set -u
zqv=$1
run_dir=$2

if ! command -v strace >/dev/null 2>&1 || ! strace -f -o /dev/null true >/dev/null 2>&1; then
    echo "skipped: strace is missing or cannot trace here"
    exit 77
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
trace=$work/trace

cd "$run_dir" || exit 1
# LeakSanitizer cannot work under a tracer and would fail the run; leaks are
# other tests' business.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
# -D keeps the tracer out of the way: the backgrounded process is zqv itself,
# so the signal and the exit status are its own.
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
    strace -D -f -s 256 -o "$trace" \
    -e trace=execve,execveat,fork,vfork,clone,?clone3,open,openat,?openat2,chdir,fchdir,init_module,finit_module,delete_module \
    "$zqv" >"$work/out" 2>&1 &
game=$!

# The whole start-up belongs in the trace before SIGTERM. The sound effects are opened
# after SDL_Init, so the last one's open (found or not) shows that it is.
tries=0
until grep -q 'sounds/explosion.wav' "$trace" 2>/dev/null; do
    tries=$((tries + 1))
    if [ "$tries" -gt 200 ] || ! kill -0 "$game" 2>/dev/null; then
        echo "FAIL: zqv did not reach its main loop"
        cat "$work/out"
        kill -KILL "$game" 2>/dev/null
        exit 1
    fi
    sleep 0.05
done
sleep 0.3
kill -TERM "$game"
wait "$game"
status=$?
# The detached tracer writes its last lines as the game ends.
tries=0
until grep -q '+++ exited with' "$trace" || [ "$tries" -gt 100 ]; do
    tries=$((tries + 1))
    sleep 0.05
done

failed=0
fail() {
    echo "FAIL: $1"
    failed=1
}
[ "$status" -eq 0 ] || fail "zqv ended with status $status, not 0"
grep -q '+++ exited with 0 +++' "$trace" || fail "the trace does not show zqv exiting"
if grep -E '"/dev/(mem|mmuhack)"' "$trace"; then fail "opened a handheld device"; fi
[ "$(grep -c 'execve' "$trace")" -eq 1 ] || { grep execve "$trace"; fail "ran another program"; }
if grep -E ' (fork|vfork)\(' "$trace"; then fail "forked a process"; fi
if grep -E ' clone3?\(' "$trace" | grep -v CLONE_THREAD; then fail "started a process, not a thread"; fi
if grep -E ' f?chdir\(' "$trace"; then fail "changed its working directory"; fi
if grep -E ' (init_module|finit_module|delete_module)\(' "$trace"; then fail "loaded or unloaded a module"; fi
if grep -E 'mmuhack|/sbin/|gp2x' "$trace"; then fail "named a handheld path"; fi
# Each asset file is opened once, read whole and checked: the libraries decode
# those bytes, so a file swapped in meanwhile never reaches them.
opens=$(grep -oE 'open(at)?\(.*"(images|font|music|sounds)/[^"]*"' "$trace" | grep -oE '"[^"]*"$' | sort)
[ "$(printf '%s\n' "$opens" | grep -c .)" -eq 16 ] || fail "did not open the sixteen asset files: $opens"
if printf '%s\n' "$opens" | uniq -d | grep .; then fail "opened an asset file twice"; fi

if [ "$failed" -ne 0 ]; then
    echo "--- zqv's output"
    cat "$work/out"
    exit 1
fi
echo "ok: zqv ran and quit on SIGTERM without touching a handheld device or running a command"
