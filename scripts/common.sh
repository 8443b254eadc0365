# What the scripts share, sourced by each:
# - ZQV_JOBS, the number of parallel jobs for builds, tests and the campaign
#   (the machine's processors unless set);
# - exit status 77 for a check that is skipped, as CTest's SKIP_RETURN_CODE;
# - find_as_root, how to run a command as root: nothing when root, else sudo;
# - for_nobody, how to run a build's programs as the user nobody;
# - ctest_counted, a label's tests on another build, "N passed, N failed";
# - start_x and stop_x, an X server (and a window manager) for a test or
#   a measure;
# - private_apt, Debian's archive with its sources, the machine's lists
#   left alone.
# shellcheck shell=bash
# shellcheck disable=SC2034
ZQV_JOBS=${ZQV_JOBS:-$(nproc)}
skip_status=77

# Sets the array as_root to the words that run a command as root; fails when
# neither root nor sudo can. --no-prompt: only a sudo that asks no password,
# for checks that must not wait on one.
find_as_root() {
  as_root=()
  [ "$(id -u)" -eq 0 ] && return 0
  if [ "${1:-}" = --no-prompt ]; then
    sudo -n true 2>/dev/null || return 1
    as_root=(sudo -n)
  else
    command -v sudo >/dev/null || return 1
    as_root=(sudo)
  fi
}

# for_nobody FOLDER PATH...: as root, a build's programs run as nobody, so
# that they may do no more than a player could; nobody may not reach the
# build (a clone under root's 0700 home), so each PATH (a file or a folder)
# is copied into FOLDER, which anyone can then read (its parents must let
# anyone through: a mktemp -d folder, not one inside it). Sets the array
# as_user to the words that run a command so (none unless root), and the
# array readable to the paths to run from, in the order given: the copies,
# or the PATHs themselves when no copy is needed.
for_nobody() {
  local folder=$1 path
  shift
  as_user=() readable=("$@")
  [ "$(id -u)" -eq 0 ] || return 0
  as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
  readable=()
  mkdir -p "$folder"
  for path in "$@"; do
    cp -r "$path" "$folder/"
    readable+=("$folder/${path##*/}")
  done
  chmod -R a+rX "$folder"
}

# ctest_counted BUILD LABELS [LAUNCHER...]: the tests of BUILD whose label
# matches the regex LABELS, as many at once as ZQV_JOBS, their output shown
# on failure, then "N passed, N failed" (", N skipped") last, so that a run
# on another build is counted as the plain one is; fails when one failed or
# ctest said no count. LAUNCHER, when given, runs ctest (it runs the command
# that follows it). In parts: ctest_run counts the tests, count_check STATUS
# one more check beside them, count_report prints and tells.
ctest_counted() {
  ctest_run "$@"
  count_report
}

ctest_run() {
  local build=$1 labels=$2 log summary total
  shift 2
  log=$(mktemp)
  (cd "$build" && "$@" ctest -L "$labels" -j"$ZQV_JOBS" --output-on-failure) 2>&1 | tee "$log" || true
  summary=$(grep -E 'tests passed, [0-9]+ tests failed out of [0-9]+' "$log" || true)
  count_skipped=$(grep -c '\*\*\*Skipped' "$log" || true)
  rm -f "$log"
  if [ -z "$summary" ]; then
    count_passed=0 count_failed=1
    return 0
  fi
  count_failed=$(sed -E 's/.* ([0-9]+) tests failed out of ([0-9]+).*/\1/' <<<"$summary")
  total=$(sed -E 's/.* ([0-9]+) tests failed out of ([0-9]+).*/\2/' <<<"$summary")
  count_passed=$((total - count_failed - count_skipped))
}

count_check() {
  if [ "$1" -eq 0 ]; then
    count_passed=$((count_passed + 1))
  else
    count_failed=$((count_failed + 1))
  fi
}

count_report() {
  if [ "$count_skipped" -gt 0 ]; then
    echo "$count_passed passed, $count_failed failed, $count_skipped skipped"
  else
    echo "$count_passed passed, $count_failed failed"
  fi
  [ "$count_failed" -eq 0 ]
}

# start_x WxH [wm]: Xvfb on one screen of that size (24-bit), and with "wm"
# openbox on it; sets DISPLAY, xvfb_pid and wm_pid. Each says it is ready
# through a FIFO: no waiting on a clock. Fails, saying which, when one does
# not start within 30 s. stop_x ends both.
start_x() {
  local size=$1
  xvfb_pid='' wm_pid=''
  x_dir=$(mktemp -d)
  mkfifo "$x_dir/display"
  # -noreset: a server with no client left resets, and refuses connections
  # meanwhile; SDL 1.2 connects, disconnects and connects again.
  Xvfb -noreset -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$x_dir/display" >"$x_dir/xvfb.log" 2>&1 &
  xvfb_pid=$!
  # Xvfb names its display once it takes connections.
  ready "$x_dir/display" Xvfb || return 1
  export DISPLAY=:$said
  [ "${2:-}" = wm ] || return 0
  # openbox runs its start-up command once it manages the screen.
  mkfifo "$x_dir/wm"
  openbox --startup "sh -c 'echo >$x_dir/wm'" >"$x_dir/openbox.log" 2>&1 &
  wm_pid=$!
  ready "$x_dir/wm" openbox
}

# The line a program writes into FIFO once it is ready, into said, within 30 s.
ready() {  # FIFO NAME
  said=''
  if ! read -r -t 30 said <"$1"; then
    echo "$2 did not start; its log: $(tail -n 3 "${1%/*}/${2,,}.log" 2>/dev/null)" >&2
    return 1
  fi
}

stop_x() {
  local pid
  for pid in "${wm_pid:-}" "${xvfb_pid:-}"; do
    [ -z "$pid" ] || { kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; }
  done
  xvfb_pid='' wm_pid=''
  [ -z "${x_dir:-}" ] || rm -rf "$x_dir"
  x_dir=''
}

# private_apt FOLDER: an apt setup of its own in FOLDER, the machine's
# archives with deb-src added where they lack it, for apt-get source and
# apt-cache showsrc without touching the machine's own lists. Sets the array
# apt_opts for apt-get and apt-cache; fails when the update fails (the lists
# of the last one stay). Not for two callers at once: hold a lock.
private_apt() {
  local dir=$1 f add_src=true
  mkdir -p "$dir/lists/partial" "$dir/archives/partial" "$dir/sources.list.d"
  : >"$dir/status"
  rm -f "$dir/sources.list.d/"*
  # deb-src twice over would make apt warn of each source.
  if grep -qs -e '^Types:.*deb-src' -e '^deb-src ' /etc/apt/sources.list /etc/apt/sources.list.d/*; then
    add_src=false
  fi
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -e "$f" ] || continue
    if $add_src; then
      sed -e 's/^Types: *deb *$/Types: deb deb-src/' "$f"
    else
      cat "$f"
    fi >"$dir/sources.list.d/${f##*/}"
  done
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -s "$f" ] || continue
    if $add_src; then
      sed -n -e '/^deb /{p;s/^deb /deb-src /p}' "$f"
    else
      grep -E '^deb(-src)? ' "$f" || true
    fi >"$dir/sources.list.d/machine-$(basename "$f" .list).list"
  done
  apt_opts=(-o "Dir::State::Lists=$dir/lists" -o "Dir::State::Status=$dir/status"
    -o "Dir::Cache=$dir" -o "Dir::Cache::archives=$dir/archives"
    -o "Dir::Etc::SourceList=/dev/null" -o "Dir::Etc::SourceParts=$dir/sources.list.d"
    -o "Debug::NoLocking=1" -o "APT::Sandbox::User=root")
  apt-get "${apt_opts[@]}" update -qq >&2
}
