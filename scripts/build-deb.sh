#!/usr/bin/env bash
# Builds the Debian package zqv_<version>_<arch>.deb into build-deb/,
# installing the build dependencies first (apt-get, as root or through sudo).
# The package is built from a copy of the source in build-deb/zqv, so the
# tree stays clean: dpkg-buildpackage writes its results beside that copy.
# Exit status 77 when the build dependencies cannot be installed.
set -Eeuo pipefail
# A failure names its line, even where the command itself said nothing.
trap 'echo "${0##*/}: failed with exit status $? at line $LINENO: $BASH_COMMAND" >&2' ERR
cd "$(dirname "$0")/.."
. scripts/common.sh
out=$PWD/build-deb
src=$out/zqv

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
