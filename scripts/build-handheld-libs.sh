#!/usr/bin/env bash
# Builds the handheld's libraries for the ARM920T (ARMv4T, ARM state, soft
# float, int-sized enums) with Debian's bare-metal arm-none-eabi compiler and
# its newlib, statically, into a sysroot cached outside the clone, and prints
# its path as the last line of standard output:
#   SDL 1.2 (no threads; the dummy video driver; the OSS, dummy and disk audio
#   drivers; the joystick API with its dummy driver: the Linux one reads
#   /dev/input, and the handheld's buttons are not there), SDL_mixer 1.2 (WAV built in, XM through
#   libmikmod), libjpeg-turbo, FreeType, libmikmod and giflib, all from
#   Debian's source packages. SDL_image and SDL_ttf are not among them: the
#   archive here serves neither's source, and the game has its own image and
#   text layer.
# newlib lacks a few Linux headers (sys/mman.h, sys/ioctl.h, sys/soundcard.h);
# the project's own, in src/platform/handheld/include, go into the sysroot.
# The libraries' configure scripts link their probes against libnosys; the
# game links the project's own kernel layer in its place.
# The cache key covers this script, those headers, the package versions and
# the compiler, so a machine builds it once:
#   ${ZQV_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/zqv}/handheld-sysroot-<key>
# Needs gcc-arm-none-eabi, libnewlib-arm-none-eabi, cmake, make, dpkg-dev and
# Debian's archive for a first build. Exits 2 when the cross compiler is missing.
set -Eeuo pipefail
# A failure names its line, even where the command itself said nothing.
trap 'echo "${0##*/}: failed with exit status $? at line $LINENO: $BASH_COMMAND" >&2' ERR

prefix=${ZQV_CROSS_PREFIX:-arm-none-eabi-}
headers=$(cd "$(dirname "$0")/../src/platform/handheld/include" && pwd)
cache=${ZQV_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/zqv}
. "$(dirname "$0")/common.sh"
jobs=$ZQV_JOBS
arch_flags="-march=armv4t -mcpu=arm920t -marm -mfloat-abi=soft -fno-short-enums"
cflags="$arch_flags -O2 -ffunction-sections -fdata-sections"
source_packages=(libsdl1.2 sdl-mixer1.2 libjpeg-turbo freetype libmikmod giflib)

exec 3>&2
say() { echo "build-handheld-libs: $*" >&3; }

if ! command -v "${prefix}gcc" >/dev/null; then
    say "${prefix}gcc is not installed"
    exit 2
fi
mkdir -p "$cache"

# A private apt setup: the machine's archives with deb-src added, without
# touching the machine's own lists.
apt_dir=$cache/apt
mkdir -p "$apt_dir/lists/partial" "$apt_dir/archives/partial" "$apt_dir/sources.list.d"
: >"$apt_dir/status"
rm -f "$apt_dir/sources.list.d/"*
add_src=true
if grep -qs -e '^Types:.*deb-src' -e '^deb-src ' /etc/apt/sources.list /etc/apt/sources.list.d/*; then
    add_src=false
fi
for f in /etc/apt/sources.list.d/*.sources; do
    [ -e "$f" ] || continue
    if $add_src; then
        sed -e 's/^Types: *deb *$/Types: deb deb-src/' "$f"
    else
        cat "$f"
    fi >"$apt_dir/sources.list.d/$(basename "$f")"
done
for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -s "$f" ] || continue
    if $add_src; then
        sed -n -e '/^deb /{p;s/^deb /deb-src /p}' "$f"
    else
        grep -E '^deb(-src)? ' "$f" || true
    fi >"$apt_dir/sources.list.d/machine-$(basename "$f" .list).list"
done
apt_opts=(-o "Dir::State::Lists=$apt_dir/lists" -o "Dir::State::Status=$apt_dir/status"
    -o "Dir::Cache=$apt_dir" -o "Dir::Cache::archives=$apt_dir/archives"
    -o "Dir::Etc::SourceList=/dev/null" -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
    -o "Debug::NoLocking=1" -o "APT::Sandbox::User=root")
if ! apt-get "${apt_opts[@]}" update -qq >&2; then
    say "apt-get update failed; using the lists from the last update"
fi

versions=()
for p in "${source_packages[@]}"; do
    v=$(apt-cache "${apt_opts[@]}" showsrc --only-source "$p" | awk '/^Version:/ { print $2; exit }')
    [ -n "$v" ] || { say "no source package $p in the archive"; exit 1; }
    versions+=("$p=$v")
done
key=$({ cat "$0" "$headers"/sys/*.h; printf '%s\n' "${versions[@]}"; "${prefix}gcc" --version | head -1; } |
    sha256sum | cut -c1-16)
sysroot=$cache/handheld-sysroot-$key

if [ -f "$sysroot/.complete" ]; then
    echo "$sysroot"
    exit 0
fi
# One build at a time on a machine; a second caller waits and finds it.
exec 9>"$cache/handheld-sysroot.lock"
flock 9
if [ -f "$sysroot/.complete" ]; then
    echo "$sysroot"
    exit 0
fi

say "building ${versions[*]} into $sysroot"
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
root=$work/root
usr=$root/usr
mkdir -p "$usr/include/sys" "$usr/lib/pkgconfig" "$work/src" "$work/bin"
cp "$headers"/sys/*.h "$usr/include/sys/"

(cd "$work/src" && for v in "${versions[@]}"; do
    apt-get "${apt_opts[@]}" source -q "$v" >/dev/null
done)
srcdir() { find "$work/src" -maxdepth 1 -type d -name "$1-*" | head -1; }

export CC="${prefix}gcc" AR="${prefix}ar" RANLIB="${prefix}ranlib" STRIP="${prefix}strip"
export CFLAGS="$cflags" CPPFLAGS="-I$usr/include" LDFLAGS="-L$usr/lib -specs=nosys.specs"
export PKG_CONFIG_LIBDIR=$usr/lib/pkgconfig PKG_CONFIG_SYSROOT_DIR=$root
# The configure scripts know Linux, not newlib: they are told the system is
# Linux and given the newlib compiler, and the features they find are newlib's.
host=arm-linux-gnueabi
cmake_cross=(-DCMAKE_SYSTEM_NAME=Generic -DCMAKE_SYSTEM_PROCESSOR=arm
    -DCMAKE_C_COMPILER="$CC" -DCMAKE_C_FLAGS="$cflags -I$usr/include" -DCMAKE_BUILD_TYPE=Release
    -DCMAKE_C_FLAGS_RELEASE="-DNDEBUG" -DCMAKE_INSTALL_PREFIX=/usr
    -DCMAKE_EXE_LINKER_FLAGS="-specs=nosys.specs"
    -DCMAKE_FIND_ROOT_PATH="$root" -DBUILD_SHARED_LIBS=OFF)

pc() {  # NAME VERSION REQUIRES LIBS [CFLAGS]
    local cflags_line='-I${includedir}'
    [ $# -lt 5 ] || cflags_line=$5
    cat >"$usr/lib/pkgconfig/$1.pc" <<EOF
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

say "giflib"
(cd "$(srcdir giflib)" && make -s -j"$jobs" CC="$CC" OFLAGS="$cflags" libgif.a >&2 &&
    cp gif_lib.h "$usr/include/" && cp libgif.a "$usr/lib/")
pc libgif 5.2.1 "" "-lgif"

say "libjpeg-turbo"
# No SIMD: libjpeg-turbo's ARM code needs NEON, which the ARM920T lacks.
cmake -S "$(srcdir libjpeg-turbo)" -B "$work/jpeg" "${cmake_cross[@]}" -DENABLE_SHARED=OFF \
    -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF -DWITH_ARITH_ENC=OFF >&2
cmake --build "$work/jpeg" -j"$jobs" --target jpeg-static >&2
cp "$work/jpeg/libjpeg.a" "$usr/lib/"
cp "$work/jpeg/jconfig.h" "$(srcdir libjpeg-turbo)"/{jpeglib.h,jmorecfg.h,jerror.h} "$usr/include/"
pc libjpeg 2.1.5 "" "-ljpeg"

say "freetype"
cmake -S "$(srcdir freetype)" -B "$work/freetype" "${cmake_cross[@]}" -DFT_DISABLE_ZLIB=ON \
    -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON >&2
cmake --build "$work/freetype" -j"$jobs" >&2
DESTDIR=$root cmake --install "$work/freetype" >&2
rm -rf "$usr/lib/cmake"
pc freetype2 24.1.18 "" "-lfreetype" "-I\${includedir}/freetype2"

say "libmikmod"
cmake -S "$(srcdir libmikmod)" -B "$work/mikmod" "${cmake_cross[@]}" -DENABLE_STATIC=ON \
    -DENABLE_DOC=OFF -DENABLE_ALSA=OFF -DENABLE_PULSE=OFF -DENABLE_OSS=OFF -DENABLE_ESD=OFF \
    -DENABLE_NAS=OFF -DENABLE_SDL=OFF -DENABLE_OPENAL=OFF -DENABLE_SNDIO=OFF -DENABLE_DL=OFF \
    -DENABLE_THREADS=OFF -DENABLE_STDOUT=OFF -DENABLE_PIPE=OFF -DENABLE_AIFF=OFF \
    -DENABLE_WAV=OFF -DENABLE_RAW=OFF -DENABLE_RPATH=OFF >&2
cmake --build "$work/mikmod" -j"$jobs" --target mikmod-static >&2
cp "$work/mikmod/libmikmod.a" "$usr/lib/"
cp "$(find "$work/mikmod" "$(srcdir libmikmod)/include" -name mikmod.h | head -1)" "$usr/include/"
pc libmikmod 3.3.11.1 "" "-lmikmod"

say "SDL"
# Without threads SDL cannot run an audio driver's thread: the game's own
# loop feeds /dev/dsp (src/platform/handheld/dsp_audio.cpp). The OSS driver is
# still built, as SDL_Init's audio probe looks for /dev/dsp through it.
# newlib has no SA_RESTART, which SDL's timer asks for: the kernel's value,
# which the kernel layer passes on as it is.
sdl=$(srcdir libsdl1.2)
mkdir -p "$work/sdl" && (cd "$work/sdl" && CFLAGS="$cflags -DSA_RESTART=0x10000000" "$sdl/configure" --host="$host" --build="$(gcc -dumpmachine)" \
    --prefix=/usr --disable-shared --enable-static --disable-rpath \
    --disable-threads --disable-pthreads \
    --enable-video-dummy --enable-audio --enable-oss --enable-diskaudio --enable-dummyaudio \
    --disable-video-x11 --disable-video-fbcon --disable-video-directfb --disable-video-opengl \
    --disable-video-svga --disable-video-ggi --disable-video-aalib --disable-video-caca \
    --disable-video-dga --disable-video-ps2gs --disable-video-ps3 --disable-input-tslib \
    --disable-pulseaudio --disable-alsa --disable-esd --disable-arts --disable-nas \
    --disable-loadso --disable-cdrom --disable-nasm --disable-altivec --disable-stdio-redirect >&2 &&
    sed -i 's/^#define SDL_JOYSTICK_LINUX 1/#define SDL_JOYSTICK_DUMMY 1/' include/SDL_config.h &&
    sed -i 's|src/joystick/linux/|src/joystick/dummy/|g' Makefile build-deps &&
    grep -q 'define SDL_JOYSTICK_DUMMY 1' include/SDL_config.h &&
    grep -q 'define SDL_THREADS_DISABLED 1' include/SDL_config.h &&
    grep -q 'define SDL_AUDIO_DRIVER_OSS 1' include/SDL_config.h &&
    make -s -j"$jobs" >&2 && make -s install-hdrs install-lib DESTDIR="$root" >&2)
pc sdl 1.2.15 "" "-lSDL" "-I\${includedir}/SDL -I\${includedir} -D_GNU_SOURCE=1"

# The other libraries' configure scripts ask these for flags.
for tool in sdl-config libmikmod-config; do
    module=$([ "$tool" = sdl-config ] && echo sdl || echo libmikmod)
    printf '#!/bin/sh\ncase "$1" in --version) pkg-config --modversion %s ;; --libs) pkg-config --libs %s ;; *) pkg-config --cflags %s ;; esac\n' \
        "$module" "$module" "$module" >"$work/bin/$tool"
    chmod +x "$work/bin/$tool"
done
export SDL_CONFIG=$work/bin/sdl-config LIBMIKMOD_CONFIG=$work/bin/libmikmod-config

say "SDL_mixer"
mixer=$(srcdir sdl-mixer1.2)
mkdir -p "$work/mixer" && (cd "$work/mixer" && "$mixer/configure" --host="$host" --build="$(gcc -dumpmachine)" \
    --prefix=/usr --disable-shared --enable-static --disable-sdltest \
    --enable-music-wave --enable-music-mod --disable-music-mod-shared --disable-music-mod-modplug \
    --disable-music-cmd --disable-music-midi --disable-music-timidity-midi --disable-music-native-midi \
    --disable-music-fluidsynth-midi --disable-music-ogg --disable-music-flac --disable-music-mp3 \
    --disable-smpegtest --disable-music-mp3-mad-gpl >&2 &&
    grep -q -- '-DMOD_MUSIC' Makefile &&
    make -s -j"$jobs" build build/libSDL_mixer.la >&2 &&
    make -s install-hdrs install-lib DESTDIR="$root" >&2)
pc SDL_mixer 1.2.12 "sdl libmikmod" "-lSDL_mixer"

for lib in SDL SDL_mixer jpeg freetype mikmod gif; do
    [ -f "$usr/lib/lib$lib.a" ] || { say "lib$lib.a was not built"; exit 1; }
done
rm -f "$usr/lib/"*.la
printf '%s\n' "${versions[@]}" "cflags=$cflags" >"$root/VERSIONS"
rm -rf "$sysroot.new" && mkdir -p "$sysroot.new"
cp -a "$root/." "$sysroot.new/"
touch "$sysroot.new/.complete"
rm -rf "$sysroot" && mv "$sysroot.new" "$sysroot"
say "built in $((SECONDS - start)) s"
echo "$sysroot"
