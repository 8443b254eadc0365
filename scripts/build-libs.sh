#!/usr/bin/env bash
# Builds the game's libraries from Debian's source packages for one target,
# into a folder cached outside the clone, and prints the path the target's
# build takes as the last line of standard output:
#   SDL 1.2, SDL_mixer 1.2 (WAV built in, XM through libmikmod), libmikmod,
#   FreeType, giflib and libjpeg-turbo. SDL_image and SDL_ttf are not among
#   them: the archive here serves neither's source; the handheld and the web
#   have the game's own image and text layer, and the instrumented SDL takes
#   Debian's binary ones.
#   scripts/build-libs.sh handheld   static, for the ARM920T (ARMv4T, ARM
#       state, soft float, int-sized enums) with Debian's arm-none-eabi gcc
#       and its newlib; prints the sysroot (usr/include, usr/lib, pkg-config)
#   scripts/build-libs.sh web        static, for WebAssembly with emcc;
#       prints the prefix (include/, lib/)
#   scripts/build-libs.sh asan       shared, with AddressSanitizer, under the
#       sonames Debian's carry; prints the lib folder: a sanitizer build run
#       with LD_LIBRARY_PATH set to it takes these in place of the machine's,
#       and Debian's SDL_image and SDL_ttf bind to them too, so a library's
#       overflow on a broken asset is reported where it happens
# Each target's profile below says how it differs; the steps are shared.
# The cache key covers this script, the package versions, the compiler and
# (handheld) the headers newlib lacks, so a machine builds each once:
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

# The profiles. Each sets: compiler, cflags, kind (static or shared), threads
# (yes or no), sysroot (the install prefix inside the folder, for a sysroot;
# else none) and the extra options of the steps below. Its _setup runs once
# the work folder is there, inc and lib its include and lib folders.
profile_handheld() {
  cross=${ZQV_CROSS_PREFIX:-arm-none-eabi-}
  compiler=${cross}gcc
  headers=$(cd "$here/../src/platform/handheld/include" && pwd)
  cflags="-march=armv4t -mcpu=arm920t -marm -mfloat-abi=soft -fno-short-enums -O2 -ffunction-sections -fdata-sections"
  kind=static threads=no sysroot=/usr
  # newlib lacks a few Linux headers (sys/mman.h, sys/ioctl.h,
  # sys/soundcard.h); the project's own go into the sysroot.
  key_extra() { cat "$headers"/sys/*.h; }
  # The configure scripts know Linux, not newlib: they are told the system is
  # Linux and given the newlib compiler, and the features they find are
  # newlib's. Their probes link against libnosys; the game links the
  # project's own kernel layer in its place.
  host=arm-linux-gnueabi
  ldflags=-specs=nosys.specs
  # No SIMD: libjpeg-turbo's ARM code needs NEON, which the ARM920T lacks.
  jpeg_flags=(-DWITH_ARITH_ENC=OFF)
  # Without threads SDL cannot run an audio driver's thread: the game's own
  # loop feeds /dev/dsp (src/platform/handheld/dsp_audio.cpp). The OSS driver
  # is still built, as SDL_Init's audio probe looks for /dev/dsp through it.
  sdl_flags=(--enable-oss --enable-diskaudio --disable-loadso --disable-stdio-redirect)
  # newlib has no SA_RESTART, which SDL's timer asks for: the kernel's value,
  # which the kernel layer passes on as it is.
  sdl_cflags=-DSA_RESTART=0x10000000
}
handheld_setup() {
  export CC=${cross}gcc AR=${cross}ar RANLIB=${cross}ranlib STRIP=${cross}strip
  export PKG_CONFIG_LIBDIR=$lib/pkgconfig PKG_CONFIG_SYSROOT_DIR=$destdir
  cmake_flags=(-DCMAKE_SYSTEM_NAME=Generic -DCMAKE_SYSTEM_PROCESSOR=arm -DCMAKE_C_COMPILER="$CC"
    -DCMAKE_C_FLAGS="$cflags -I$inc" -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_FLAGS_RELEASE=-DNDEBUG
    -DCMAKE_EXE_LINKER_FLAGS="$ldflags" -DCMAKE_FIND_ROOT_PATH="$destdir")
  mkdir -p "$inc/sys" "$lib/pkgconfig"
  cp "$headers"/sys/*.h "$inc/sys/"
}
# SDL_Init asks for the joystick: the dummy driver, as the Linux one reads
# /dev/input, and the handheld's buttons are not there.
handheld_sdl_configured() {
  sed -i 's/^#define SDL_JOYSTICK_LINUX 1/#define SDL_JOYSTICK_DUMMY 1/' include/SDL_config.h
  sed -i 's|src/joystick/linux/|src/joystick/dummy/|g' Makefile build-deps
  grep -q 'define SDL_JOYSTICK_DUMMY 1' include/SDL_config.h
  grep -q 'define SDL_THREADS_DISABLED 1' include/SDL_config.h
  grep -q 'define SDL_AUDIO_DRIVER_OSS 1' include/SDL_config.h
}
# The game's CMake finds them through pkg-config, in the sysroot.
handheld_finish() {
  pc libgif 5.2.1 "" "-lgif"
  pc libjpeg 2.1.5 "" "-ljpeg"
  pc freetype2 24.1.18 "" "-lfreetype" "-I\${includedir}/freetype2"
  pc libmikmod 3.3.11.1 "" "-lmikmod"
  pc sdl 1.2.15 "" "-lSDL" "-I\${includedir}/SDL -I\${includedir} -D_GNU_SOURCE=1"
  pc SDL_mixer 1.2.12 "sdl libmikmod" "-lSDL_mixer"
}
pc() {  # NAME VERSION REQUIRES LIBS [CFLAGS]
  local cflags_line='-I${includedir}'
  [ $# -lt 5 ] || cflags_line=$5
  cat >"$lib/pkgconfig/$1.pc" <<EOF
prefix=/usr
libdir=\${prefix}/lib
includedir=\${prefix}/include

Name: $1
Description: $1 for the handheld, static
Version: $2
Requires: $3
Libs: -L\${libdir} $4
Cflags: $cflags_line
EOF
}

# Emscripten's own SDL 1.2 emulation is no substitute: it has no XM music,
# draws text with a browser font and keeps every surface 32-bit.
profile_web() {
  compiler=emcc
  # emcc's JavaScript parts need Debian's node modules when node is another one.
  export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
  cflags=-O2
  kind=static threads=no sysroot=
  key_extra() { :; }
  # configure scripts know no emscripten host: a plain 32-bit one, every
  # system driver switched off.
  host=i686-pc-linux-gnu
  ldflags=
  # No SIMD in wasm32; its size check measures wrongly under emcc.
  jpeg_flags=(-DWITH_ARITH_ENC=OFF -DSIZE_T=4)
  sdl_flags=(--disable-oss --disable-diskaudio --disable-assembly --disable-loadso)
  sdl_cflags=
}
web_setup() {
  export CC=emcc AR=emar RANLIB=emranlib
  cmake_flags=(-DCMAKE_TOOLCHAIN_FILE=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake
    -DCMAKE_C_FLAGS="$cflags" -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_FLAGS_RELEASE=-DNDEBUG)
}
# SDL_Init asks for the joystick: its dummy driver, never a device file
# (under node the files are the machine's own).
web_sdl_configured() {
  sed -i 's/^#define SDL_JOYSTICK_LINUX 1/#define SDL_JOYSTICK_DUMMY 1/' include/SDL_config.h
  grep -q 'SDL_JOYSTICK_DUMMY 1' include/SDL_config.h
  cp "$sdl/src/joystick/dummy/SDL_sysjoystick.c" "$sdl/src/joystick/linux/SDL_sysjoystick.c"
  # No threads: the dummy audio driver says it needs no audio thread, and
  # the page's audio callback asks the mixer for each buffer.
  sed -i '/ready to rock and roll/{n;s/return(0);/return(1);/}' "$sdl/src/audio/dummy/SDL_dummyaudio.c"
  grep -A1 'ready to rock and roll' "$sdl/src/audio/dummy/SDL_dummyaudio.c" | grep -q 'return(1);'
}
web_finish() { rm -rf "$lib/pkgconfig" "${prefix:?}/bin" "$prefix/share"; }

profile_asan() {
  compiler=gcc
  cflags="-fsanitize=address -fno-omit-frame-pointer -g -O1"
  kind=shared threads=yes sysroot=
  key_extra() { :; }
  host=
  ldflags=-fsanitize=address
  jpeg_flags=()
  sdl_flags=(--disable-oss --enable-diskaudio)
  sdl_cflags=
}
asan_setup() {
  export CC=gcc AR=ar
  export PKG_CONFIG_PATH=$lib/pkgconfig
  cmake_flags=(-DCMAKE_BUILD_TYPE=None -DCMAKE_C_FLAGS="$cflags" -DCMAKE_INSTALL_LIBDIR=lib
    -DCMAKE_SHARED_LINKER_FLAGS="$ldflags")
  # SDL's own sdl-config says these with threads.
  sdl_config_cflags=-D_REENTRANT sdl_config_libs=-lpthread
}
asan_sdl_configured() { :; }
# SDL's libSDLmain.a comes whatever configure is told.
asan_finish() { rm -f "$lib/"*.a; }

case $target in
  handheld|web|asan) "profile_$target" ;;
  *) echo "usage: build-libs.sh handheld|web|asan" >&2; exit 2 ;;
esac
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
key=$({ cat "$0"; key_extra; printf '%s\n' "${versions[@]}"; "$compiler" --version | awk 'NR == 1'; } |
  sha256sum | cut -c1-16)
built=$cache/$target-libs-$key
out_dir=$built
[ "$kind" = static ] || out_dir=$built/lib

if [ -f "$built/.complete" ]; then
  echo "$out_dir"
  exit 0
fi
# One build of a target at a time on a machine; a second caller waits and
# finds it.
exec 9>"$cache/$target-libs.lock"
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
sdl_config_cflags="" sdl_config_libs=""
"${target}_setup"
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
  "${target}_sdl_configured" &&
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
"${target}_finish"
printf '%s\n' "${versions[@]}" "cflags=$cflags" >"$work/out/VERSIONS"
rm -rf "$built.new" && mkdir -p "$built.new"
cp -a "$work/out/." "$built.new/"
touch "$built.new/.complete"
rm -rf "$built" && mv "$built.new" "$built"
say "built in $((SECONDS - start)) s"
echo "$out_dir"
