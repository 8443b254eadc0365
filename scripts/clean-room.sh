# The clean room of build-deb.sh --clean-room, sourced by it: a Debian 12
# chroot with build-essential and debian/control's build dependencies only.
# - The base comes from debootstrap (the buildd variant: essential and
#   build-essential) over this machine's own Debian sources, read from apt
#   itself, cached by those sources' checksum.
# - A copy of it gets the build dependencies (apt-get build-dep on the
#   source), cached by the checksum of the Build-Depends field; a changed
#   list starts again from the base, so a dependency taken off the list is
#   gone from the room.
# - The package is built there, in build-deb/ mounted at /build.
# The downloaded packages are kept beside them. One run at a time, by lock.
# Reads build-deb.sh's out and common.sh's skip_status and ZQV_JOBS.
# shellcheck shell=bash disable=SC2154

room_mounts=()
room_unmount() {
  local i
  for ((i = ${#room_mounts[@]} - 1; i >= 0; i--)); do
    umount "${room_mounts[i]}" 2>/dev/null || umount -l "${room_mounts[i]}" 2>/dev/null || true
  done
  room_mounts=()
}
room_mount() {  # mount's options and source, then the mount point
  mount "$@"
  room_mounts+=("${*: -1}")
}

# Mounts left under the cache by a run that was killed: gone before any
# copy or removal, which must never reach through them (the build folder).
release_stale_mounts() {
  local point
  awk -v top="$cache/clean-room-" 'index($2, top) == 1 { print $2 }' /proc/mounts | sort -r |
    while read -r point; do umount -l "$point" 2>/dev/null || true; done
}

# ROOT, then the command, with a clean environment and the room's own
# /proc, packages cache and /build.
in_room() {
  local root=$1
  shift
  chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LC_ALL=C.UTF-8 \
    DEBIAN_FRONTEND=noninteractive "$@"
}
open_room() {
  local root=$1
  mkdir -p "$root/build"
  cp /etc/resolv.conf "$root/etc/resolv.conf"
  room_mount -t proc proc "$root/proc"
  room_mount --bind "$cache/clean-room-archives" "$root/var/cache/apt/archives"
  room_mount --bind "$out" "$root/build"
}

build_in_clean_room() {
  local src=$1
  if ! command -v debootstrap >/dev/null; then
    echo "build-deb: skipped: the clean room needs debootstrap, which is not installed"
    exit "$skip_status"
  fi
  if [ "$(id -u)" -ne 0 ]; then
    echo "build-deb: skipped: the clean room needs root, for chroot and its mounts"
    exit "$skip_status"
  fi
  cache=${XDG_CACHE_HOME:-$HOME/.cache}/zqv
  mkdir -p "$cache/clean-room-archives/partial"
  exec 8>"$cache/clean-room.lock"
  flock 8
  release_stale_mounts
  trap room_unmount EXIT

  local sources mirror arch key base wanted deps
  # shellcheck disable=SC2016  # apt's own $(FIELD) syntax
  sources=$(apt-get indextargets --format '$(REPO_URI) $(RELEASE) $(COMPONENT)' \
    'Identifier: Packages' 'Origin: Debian' | awk '$2 ~ /^bookworm/' | sort -u)
  mirror=$(awk '$2 == "bookworm" { print $1; exit }' <<<"$sources")
  if [ -z "$mirror" ]; then
    echo "build-deb: skipped: this machine's apt has no Debian 12 (bookworm) sources for the clean room"
    exit "$skip_status"
  fi
  arch=$(dpkg --print-architecture)
  key=$(printf '%s\n' "$sources" "$arch" | sha256sum | cut -c1-16)
  base=$cache/clean-room-$key
  if [ ! -f "$base.done" ]; then
    echo "build-deb: making the clean room's base with debootstrap from $mirror (cached in $base)"
    rm -rf --one-file-system "$base"
    debootstrap --variant=buildd --arch="$arch" --keyring=/usr/share/keyrings/debian-archive-keyring.gpg \
      --cache-dir="$cache/clean-room-archives" bookworm "$base" "$mirror" >"$out/debootstrap.log" 2>&1 ||
      { tail -20 "$out/debootstrap.log" >&2; echo "build-deb: debootstrap failed ($out/debootstrap.log)" >&2; exit 1; }
    awk '{ print "deb [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] " $1 " " $2 " " $3 }' \
      <<<"$sources" >"$base/etc/apt/sources.list"
    rm -f "$base"/etc/apt/sources.list.d/*
    touch "$base.done"
  fi

  wanted=$(awk 'listing && /^[^ ]/ { exit } /^Build-Depends:/ { listing = 1 } listing' "$src/debian/control")
  deps=$base-deps-$(printf '%s\n' "$wanted" | sha256sum | cut -c1-16)
  if [ ! -f "$deps.done" ]; then
    echo "build-deb: installing debian/control's build dependencies in a copy of the clean room"
    rm -rf --one-file-system "$base"-deps-*
    cp -a "$base" "$deps"
    open_room "$deps"
    in_room "$deps" apt-get update -qq
    in_room "$deps" apt-get build-dep -y -qq --no-install-recommends /build/zqv >"$out/clean-room-deps.log" 2>&1 ||
      { tail -20 "$out/clean-room-deps.log" >&2; echo "build-deb: the build dependencies could not be installed in the clean room" >&2; exit 1; }
    room_unmount
    touch "$deps.done"
  fi

  echo "build-deb: building in the clean room $deps"
  open_room "$deps"
  in_room "$deps" sh -c "cd /build/zqv && dpkg-checkbuilddeps && dpkg-buildpackage -us -uc -b -j$ZQV_JOBS"
  rm -rf --one-file-system "${deps:?}"/tmp/*
  room_unmount
  trap - EXIT
}
