# What the scripts share, sourced by each:
# - ZQV_JOBS, the number of parallel jobs for builds, tests and the campaign
#   (the machine's processors unless set);
# - exit status 77 for a check that is skipped, as CTest's SKIP_RETURN_CODE;
# - as_root, how to run a command as root: nothing when root, else sudo.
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
