#!/usr/bin/env bash
# Builds the Debian package in a clean room, a Debian 12 chroot with only
# debian/control's build dependencies (scripts/build-deb.sh --clean-room), so
# that one missing from the list fails here as on a fresh machine; where the
# room cannot be had (no root, no debootstrap) it says so, and builds on this
# machine. Then checks it: lintian with no error or warning,
# its menu entry, AppStream data and manual page, then installs it here with
# apt-get, starts the installed zqv headless from a player's PATH, stops it
# with SIGTERM, and removes and purges it, leaving none of its files behind.
# Installing needs root or sudo; without them, or without the tools, the
# checks that need them are skipped.
#   deb_test.sh
set -Eeuo pipefail
# A failure names its line, even where the command itself said nothing.
trap 'echo "${0##*/}: failed with exit status $? at line $LINENO: $BASH_COMMAND" >&2' ERR
cd "$(dirname "$0")/../.."
. scripts/common.sh
fail() { echo "package test: $*" >&2; exit 1; }
skip() { echo "package test: $*; skipped"; exit "$skip_status"; }

scripts/install-deps.sh dpkg-dev lintian desktop-file-utils appstream man-db || skip "the packaging tools could not be installed"
status=0
scripts/build-deb.sh --clean-room >build-deb.log 2>&1 || status=$?
if [ "$status" -eq "$skip_status" ]; then
  # The line that says why, for test.sh's list of skips.
  echo "package test: the clean-room build was skipped ($(grep -m1 'skipped' build-deb.log || tail -n 1 build-deb.log)); building on this machine"
  status=0
  scripts/build-deb.sh >build-deb.log 2>&1 || status=$?
else
  echo "package test: built in a clean room with only debian/control's build dependencies"
fi
mv build-deb.log build-deb/ 2>/dev/null || true
[ "$status" -ne "$skip_status" ] || skip "the build dependencies could not be installed"
[ "$status" -eq 0 ] || { tail -40 build-deb/build-deb.log >&2; fail "the package did not build (build-deb/build-deb.log)"; }
debs=(build-deb/zqv_*.deb)
deb=${debs[0]}
[ ${#debs[@]} -eq 1 ] && [ -f "$deb" ] || fail "not one zqv_*.deb in build-deb/"
echo "package test: built $deb"

# The .changes names both packages (the game and its debug symbols).
report=$(lintian --fail-on error,warning build-deb/zqv_*.changes 2>&1) || { echo "$report" >&2; fail "lintian reports errors or warnings"; }
echo "package test: lintian: no error, no warning"

files=$(mktemp -d)
trap 'rm -rf "$files"' EXIT
dpkg-deb -x "$deb" "$files"
# desktop-file-validate passes hints and warnings; none is wanted either.
report=$(desktop-file-validate "$files/usr/share/applications/zqv.desktop" 2>&1) && [ -z "$report" ] ||
  { echo "$report" >&2; fail "the menu entry does not validate"; }
appstreamcli validate --no-net "$files"/usr/share/metainfo/*.metainfo.xml >/dev/null ||
  { appstreamcli validate --no-net "$files"/usr/share/metainfo/*.metainfo.xml || true; fail "the AppStream data does not validate"; }
warnings=$(MANWIDTH=80 man --warnings -l "$files/usr/share/man/man6/zqv.6.gz" 2>&1 >/dev/null)
[ -z "$warnings" ] || { echo "$warnings" >&2; fail "the manual page has warnings"; }
echo "package test: menu entry, AppStream data and manual page validate"

find_as_root --no-prompt || skip "installing needs root or sudo"
# A zqv installed by someone else is theirs: removing it is not this test's to do.
installed() { dpkg-query -W -f='${Status}' zqv 2>/dev/null | grep -q "ok installed"; }
if installed; then
  skip "zqv is already installed on this machine; not installing over it"
fi
apt() {
  local out
  out=$(DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get -y -q -o DPkg::Lock::Timeout=300 "$@" 2>&1) || { echo "$out" >&2; return 1; }
}
trap '! installed || apt purge zqv; rm -rf "$files"' EXIT
apt install "./$deb" || fail "apt-get install ./$deb failed"

# The PATH a player logs in with, which has /usr/games (root's has not).
player_path=$(awk '$1 == "ENV_PATH" { sub(/^PATH=/, "", $2); print $2 }' /etc/login.defs 2>/dev/null)
zqv=$(PATH=${player_path:-/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games} command -v zqv) ||
  fail "zqv is not on a player's PATH"
[ "$zqv" = /usr/games/zqv ] || fail "zqv is $zqv, not /usr/games/zqv"
tests/platform/desktop/start_and_stop.sh "$zqv" /usr/share/games/zqv classic
if "$zqv" --sdl12-compat-only -- true >/dev/null; then
  tests/platform/desktop/start_and_stop.sh "$zqv" /usr/share/games/zqv compat
fi

# What is left of the package's own files after remove, and after purge: a
# file or link at all, a folder only where another package owns it.
mapfile -t listed < <(dpkg-query -L zqv)
left_behind() {
  local path
  for path in "${listed[@]}"; do
    [ "$path" != /. ] || continue
    if [ -L "$path" ] || { [ -e "$path" ] && [ ! -d "$path" ]; }; then
      echo "$path"
    elif [ -d "$path" ] && ! dpkg-query -S "$path" >/dev/null 2>&1; then
      echo "$path/"
    fi
  done
}
apt remove zqv || fail "apt-get remove zqv failed"
left=$(left_behind)
[ -z "$left" ] || { echo "$left" >&2; fail "apt-get remove zqv left these behind"; }
# apt-get knows a package from a file only while it is installed; dpkg
# purges what a removed one may have left (it has no configuration files).
"${as_root[@]}" dpkg --purge zqv >/dev/null 2>&1 || fail "dpkg --purge zqv failed"
left=$(left_behind)
[ -z "$left" ] || { echo "$left" >&2; fail "purging zqv left these behind"; }
[ "$(dpkg-query -W -f='${db:Status-Status}' zqv 2>/dev/null || true)" != installed ] || fail "zqv is still installed after purge"
trap 'rm -rf "$files"' EXIT
echo "package test: installed with apt-get, zqv on the PATH started and stopped, removed and purged without a trace"
