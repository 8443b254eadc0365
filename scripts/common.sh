# What the scripts share, sourced by each:
# - ZQV_JOBS, the number of parallel jobs for builds, tests and the campaign
#   (the machine's processors unless set);
# - exit status 77 for a check that is skipped, as CTest's SKIP_RETURN_CODE;
# - as_root, how to run a command as root: nothing when root, else sudo;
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
