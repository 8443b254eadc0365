#!/usr/bin/env bash
# Builds the game's libraries from Debian's source packages for one target,
# into a folder cached outside the clone, and prints the path the target's
# build takes as the last line of standard output:
#   SDL 1.2, SDL_mixer 1.2 (WAV built in, XM through libmikmod), libmikmod,
#   FreeType, giflib and libjpeg-turbo. SDL_image and SDL_ttf are not among
#   them: the archive here serves neither's source; the handheld and the web
#   have the game's own image and text layer, and the instrumented SDL takes
#   Debian's binary ones.
#   scripts/build-libs.sh handheld   static, for the handheld's ARM920T;
#                                    prints the sysroot
#   scripts/build-libs.sh web        static, for WebAssembly; prints the prefix
#   scripts/build-libs.sh asan       shared, with AddressSanitizer; prints
#                                    the lib folder (ZQV_ASAN_CC=clang: with
#                                    clang, for the fuzz targets)
# The steps are here, once; how a target differs is its profile,
# scripts/build-libs/TARGET.sh. The cache key covers this script, the
# target's profile, the package versions, the compiler and what the profile
# adds (the handheld's headers), so a machine builds each once:
#   ${ZQV_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/zqv}/TARGET-libs-<key>
# Needs the target's compiler, cmake, make, dpkg-dev and Debian's archive for
# a first build. Exits 77 (skipped) when the compiler is missing or the
# archive cannot be reached; 1 when the archive lacks a source or a build
# fails: that is a fault to mend, not a machine to pass over.
set -Eeuo pipefail
# A failure names its line, even where the command itself said nothing.
trap 'echo "${0##*/}: failed with exit status $? at line $LINENO: $BASH_COMMAND" >&2' ERR
here=$(cd "$(dirname "$0")" && pwd)
. "$here/common.sh"
target=${1:-}
cache=${ZQV_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/zqv}
jobs=$ZQV_JOBS
source_packages=(libsdl1.2 sdl-mixer1.2 libjpeg-turbo freetype libmikmod giflib)

exec 3>&2
say() { echo "build-libs $target: $*" >&3; }

# What a profile sets: the compiler; cflags; kind, static or shared; threads,
# yes or no; sysroot, the prefix inside the folder when it is a sysroot
# (else the folder is the prefix); configure's host when it cross-compiles;
# ldflags; the extra options of the steps below; the cache's name.
compiler='' cflags='' kind=static threads=no sysroot='' host='' ldflags='' sdl_cflags=''
jpeg_flags=() sdl_flags=() cmake_flags=() sdl_config_cflags='' sdl_config_libs='' cache_name=$target-libs
# And what it does: more of what the libraries depend on, for the key; in
# the work folder, with inc and lib its include and lib folders, the tools
# and the CMake flags; in SDL's build folder after configure; at the end.
key_extra() { :; }
setup() { :; }
sdl_configured() { :; }
finish() { :; }
profile=$here/build-libs/$target.sh
case $target in
  */*|'') profile= ;;
esac
if [ -z "$profile" ] || [ ! -f "$profile" ]; then
  echo "usage: build-libs.sh handheld|web|asan" >&2
  exit 2
fi
# shellcheck source=/dev/null
. "$profile"
if ! command -v "$compiler" >/dev/null; then
  say "skipped: $compiler is not installed"
  exit "$skip_status"
fi
mkdir -p "$cache"

# One apt setup serves every target; one of them at a time updates it.
exec 8>"$cache/apt.lock"
flock 8
archive=reached
if ! private_apt "$cache/apt-sources"; then
  archive=
  say "apt-get update failed; using the lists from the last update"
fi
versions=()
for p in "${source_packages[@]}"; do
  v=$(apt-cache "${apt_opts[@]}" showsrc --only-source "$p" 2>/dev/null | awk '/^Version:/ { print $2; exit }')
  if [ -z "$v" ] && [ -z "$archive" ]; then
    say "skipped: no source package $p, and the archive cannot be reached"
    exit "$skip_status"
  fi
  [ -n "$v" ] || { say "no source package $p in the archive"; exit 1; }
  versions+=("$p=$v")
done
flock -u 8
key=$({ cat "$0" "$profile"; key_extra; printf '%s\n' "${versions[@]}"; "$compiler" --version | awk 'NR == 1'; } |
  sha256sum | cut -c1-16)
built=$cache/$cache_name-$key
out_dir=$built
[ "$kind" = static ] || out_dir=$built/lib

if [ -f "$built/.complete" ]; then
  echo "$out_dir"
  exit 0
fi
# One build of a target at a time on a machine; a second caller waits and
# finds it.
exec 9>"$cache/$cache_name.lock"
flock 9
if [ -f "$built/.complete" ]; then
  echo "$out_dir"
  exit 0
fi

say "building ${versions[*]} into $built"
start=$SECONDS
work=$(mktemp -d)
# The libraries' own chatter goes to a log, shown when a step fails.
exec 2>"$work/build.log"
on_exit() {
  local status=$?
  [ "$status" -eq 0 ] || { say "failed; the end of its log:"; tail -40 "$work/build.log" >&3; }
  rm -rf "$work"
}
trap on_exit EXIT
mkdir -p "$work/src" "$work/bin"
flock 8
(cd "$work/src" && for v in "${versions[@]}"; do
  apt-get "${apt_opts[@]}" source -q "$v" >/dev/null
done)
flock -u 8
srcdir() { find "$work/src" -maxdepth 1 -type d -name "$1-*" | head -1; }

# What is built goes into work/out: below the sysroot's prefix (DESTDIR) or
# with it as the prefix.
if [ -n "$sysroot" ]; then
  prefix=$sysroot destdir=$work/out
else
  prefix=$work/out destdir=
fi
inc=$destdir$prefix/include lib=$destdir$prefix/lib
mkdir -p "$inc" "$lib"
setup
export CFLAGS="$cflags" CPPFLAGS="-I$inc" LDFLAGS="-L$lib${ldflags:+ $ldflags}"
if [ "$kind" = static ]; then
  ext=a build_kind=(--disable-shared --enable-static) cmake_kind=(-DBUILD_SHARED_LIBS=OFF)
else
  ext=so build_kind=(--enable-shared --disable-static) cmake_kind=(-DBUILD_SHARED_LIBS=ON)
fi
cmake_flags+=(-DCMAKE_INSTALL_PREFIX="$prefix" "${cmake_kind[@]}")
cross_host=()
[ -z "$host" ] || cross_host=(--host="$host" --build="$(gcc -dumpmachine)")
# A static archive, or a shared library with its soname's links.
take() { cp -P "$1/lib$2.$ext"* "$lib/"; }

say "giflib"
(cd "$(srcdir giflib)" && make -s -j"$jobs" CC="$CC" AR="$AR" OFLAGS="$cflags" ${ldflags:+LDFLAGS="$ldflags"} \
  "libgif.$ext" >&2 && cp gif_lib.h "$inc/" && take . gif)

say "libjpeg-turbo"
if [ "$kind" = static ]; then jpeg_kind=(-DENABLE_SHARED=OFF) jpeg_target=jpeg-static
else jpeg_kind=(-DENABLE_STATIC=OFF) jpeg_target=jpeg; fi
cmake -S "$(srcdir libjpeg-turbo)" -B "$work/jpeg" "${cmake_flags[@]}" "${jpeg_kind[@]}" \
  -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF "${jpeg_flags[@]}" >&2
cmake --build "$work/jpeg" -j"$jobs" --target "$jpeg_target" >&2
take "$work/jpeg" jpeg
cp "$work/jpeg/jconfig.h" "$(srcdir libjpeg-turbo)"/{jpeglib.h,jmorecfg.h,jerror.h} "$inc/"

say "freetype"
cmake -S "$(srcdir freetype)" -B "$work/freetype" "${cmake_flags[@]}" -DFT_DISABLE_ZLIB=ON \
  -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON >&2
cmake --build "$work/freetype" -j"$jobs" >&2
if [ "$kind" = static ]; then
  DESTDIR=$destdir cmake --install "$work/freetype" >&2
  rm -rf "$lib/cmake"
else
  take "$work/freetype" freetype
fi

say "libmikmod"
if [ "$kind" = static ]; then mikmod_kind=(-DENABLE_STATIC=ON) mikmod_target=mikmod-static
else mikmod_kind=(-DENABLE_STATIC=OFF) mikmod_target=mikmod; fi
mikmod_threads=OFF
[ "$threads" = no ] || mikmod_threads=ON
cmake -S "$(srcdir libmikmod)" -B "$work/mikmod" "${cmake_flags[@]}" "${mikmod_kind[@]}" \
  -DENABLE_DOC=OFF -DENABLE_ALSA=OFF -DENABLE_PULSE=OFF -DENABLE_OSS=OFF -DENABLE_ESD=OFF \
  -DENABLE_NAS=OFF -DENABLE_SDL=OFF -DENABLE_OPENAL=OFF -DENABLE_SNDIO=OFF -DENABLE_DL=OFF \
  -DENABLE_THREADS="$mikmod_threads" -DENABLE_STDOUT=OFF -DENABLE_PIPE=OFF -DENABLE_AIFF=OFF \
  -DENABLE_WAV=OFF -DENABLE_RAW=OFF -DENABLE_RPATH=OFF >&2
cmake --build "$work/mikmod" -j"$jobs" --target "$mikmod_target" >&2
take "$work/mikmod" mikmod
cp "$(find "$work/mikmod" "$(srcdir libmikmod)/include" -name mikmod.h | head -1)" "$inc/"

say "SDL"
sdl=$(srcdir libsdl1.2)
sdl_threads=()
[ "$threads" = yes ] || sdl_threads=(--disable-threads --disable-pthreads)
mkdir -p "$work/sdl"
(cd "$work/sdl" && CFLAGS="$cflags${sdl_cflags:+ $sdl_cflags}" "$sdl/configure" "${cross_host[@]}" \
  --prefix="$prefix" "${build_kind[@]}" --disable-rpath "${sdl_threads[@]}" \
  --enable-video-dummy --enable-audio --enable-dummyaudio "${sdl_flags[@]}" \
  --disable-video-x11 --disable-video-fbcon --disable-video-directfb --disable-video-opengl \
  --disable-video-svga --disable-video-ggi --disable-video-aalib --disable-video-caca \
  --disable-video-dga --disable-video-ps2gs --disable-video-ps3 --disable-input-tslib \
  --disable-pulseaudio --disable-alsa --disable-esd --disable-arts --disable-nas \
  --disable-cdrom --disable-nasm --disable-altivec >&2 &&
  sdl_configured &&
  make -s -j"$jobs" >&2 && make -s install-hdrs install-lib DESTDIR="$destdir" >&2)

# SDL_mixer's configure asks these for flags; left alone it would find the
# machine's own (or emscripten's) sdl-config.
tool() {  # NAME VERSION CFLAGS LIBS
  printf '#!/bin/sh\ncase "$1" in --version) echo %s ;; --libs) echo "%s" ;; *) echo "%s" ;; esac\n' \
    "$2" "$4" "$3" >"$work/bin/$1"
  chmod +x "$work/bin/$1"
}
tool sdl-config 1.2.15 "-I$inc/SDL -I$inc -D_GNU_SOURCE=1${sdl_config_cflags:+ $sdl_config_cflags}" \
  "-L$lib -lSDL${sdl_config_libs:+ $sdl_config_libs}"
tool libmikmod-config 3.3.11 "-I$inc" "-L$lib -lmikmod"
export SDL_CONFIG=$work/bin/sdl-config LIBMIKMOD_CONFIG=$work/bin/libmikmod-config PATH=$work/bin:$PATH

say "SDL_mixer"
mkdir -p "$work/mixer"
(cd "$work/mixer" && "$(srcdir sdl-mixer1.2)/configure" "${cross_host[@]}" \
  --prefix="$prefix" "${build_kind[@]}" --disable-sdltest \
  --enable-music-wave --enable-music-mod --disable-music-mod-shared --disable-music-mod-modplug \
  --disable-music-cmd --disable-music-midi --disable-music-timidity-midi --disable-music-native-midi \
  --disable-music-fluidsynth-midi --disable-music-ogg --disable-music-flac --disable-music-mp3 \
  --disable-smpegtest --disable-music-mp3-mad-gpl >&2 &&
  grep -q -- '-DMOD_MUSIC' Makefile &&
  make -s -j"$jobs" build build/libSDL_mixer.la >&2 &&
  make -s install-hdrs install-lib DESTDIR="$destdir" >&2)

if [ "$kind" = static ]; then
  expected=(libSDL.a libSDL_mixer.a libjpeg.a libfreetype.a libmikmod.a libgif.a)
else
  expected=(libSDL-1.2.so.0 libSDL_mixer-1.2.so.0 libmikmod.so.3 libfreetype.so.6 libgif.so.7 libjpeg.so.62)
fi
for f in "${expected[@]}"; do
  [ -e "$lib/$f" ] || { say "$f was not built"; exit 1; }
done
rm -f "$lib/"*.la
finish
printf '%s\n' "${versions[@]}" "cflags=$cflags" >"$work/out/VERSIONS"
rm -rf "$built.new" && mkdir -p "$built.new"
cp -a "$work/out/." "$built.new/"
touch "$built.new/.complete"
rm -rf "$built" && mv "$built.new" "$built"
say "built in $((SECONDS - start)) s"
echo "$out_dir"
