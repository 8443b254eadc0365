#!/usr/bin/env bash
# Builds the Debian package zqv_<version>_<arch>.deb into build-deb/,
# installing the build dependencies first (apt-get, as root or through sudo).
# The package is built from a copy of the source in build-deb/zqv, so the
# tree stays clean: dpkg-buildpackage writes its results beside that copy.
# Exit status 77 when the build dependencies cannot be installed.
#   build-deb.sh [--clean-room]
# --clean-room: builds in a Debian 12 chroot that holds only build-essential
# and debian/control's build dependencies, as a fresh machine would, so
# that one missing from the list fails the build. The chroot comes from
# debootstrap over this machine's own apt sources; it and one copy with the
# dependencies installed (by the list's checksum) are cached in
# ~/.cache/zqv. Needs root and debootstrap, else exit 77.
set -Eeuo pipefail
# A failure names its line, even where the command itself said nothing.
trap 'echo "${0##*/}: failed with exit status $? at line $LINENO: $BASH_COMMAND" >&2' ERR
cd "$(dirname "$0")/.."
. scripts/common.sh
out=$PWD/build-deb
src=$out/zqv
clean_room=
case ${1:-} in
  --clean-room) clean_room=1 ;;
  "") ;;
  *) echo "usage: build-deb.sh [--clean-room]" >&2; exit 2 ;;
esac

scripts/install-deps.sh dpkg-dev || exit "$skip_status"

rm -rf "$src" "$out"/zqv_* "$out"/zqv-dbgsym_*
mkdir -p "$src"
# What git tracks or would track, as it stands in the tree; a tarball whole.
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  git ls-files -z --cached --others --exclude-standard |
    tar --null --ignore-failed-read -T - -cf - | tar -xf - -C "$src"
else
  tar --exclude='./build*' -cf - . | tar -xf - -C "$src"
fi

if [ -n "$clean_room" ]; then
  # shellcheck source=scripts/clean-room.sh
  . scripts/clean-room.sh
  build_in_clean_room "$src"
  ls "$out"/zqv_*.deb
  exit 0
fi

if ! (cd "$src" && dpkg-checkbuilddeps 2>/dev/null); then
  if ! find_as_root; then
    echo "build-deb: need root or sudo to install the build dependencies" >&2
    exit "$skip_status"
  fi
  echo "build-deb: installing the build dependencies"
  export DEBIAN_FRONTEND=noninteractive
  { "${as_root[@]}" apt-get update -qq &&
    "${as_root[@]}" apt-get build-dep -y -qq --no-install-recommends -o DPkg::Lock::Timeout=300 "$src" >/dev/null; } ||
    { echo "build-deb: the build dependencies could not be installed" >&2; exit "$skip_status"; }
fi

(cd "$src" && dpkg-buildpackage -us -uc -b -j"$ZQV_JOBS")
ls "$out"/zqv_*.deb
