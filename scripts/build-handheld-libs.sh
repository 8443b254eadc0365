#!/usr/bin/env bash
# Builds the handheld's libraries for the ARM920T (ARMv4T, soft float),
# statically, into a sysroot cached outside the clone, and prints its path as
# the last line of standard output:
#   SDL 1.2, SDL_mixer 1.2 (WAV built in, XM through libmikmod), libjpeg-turbo,
#   FreeType, libmikmod and giflib from Debian's source packages; SDL_image 1.2
#   and SDL_ttf 2.0 from Debian's armel builds of the same versions, whose
#   source packages the archive here does not serve (docs/handheld.md).
# Only what the game needs: the dummy video driver, the dummy, disk and OSS
# audio drivers; no X11, PulseAudio, ALSA, docs, tools or tests.
# The sysroot holds /usr/include, /usr/lib and /usr/lib/pkgconfig; the C
# library stays the cross compiler's own. The cache key covers this script,
# the package versions and the compiler, so a machine builds it once:
#   ${ZQV_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/zqv}/handheld-sysroot-<key>
# Needs g++-arm-linux-gnueabi, cmake, make, dpkg-dev and network access to
# Debian's archive for a first build. Exits 2 when the cross compiler is missing.
set -Eeuo pipefail
# A failure names its line, even where the command itself said nothing.
trap 'echo "${0##*/}: failed with exit status $? at line $LINENO: $BASH_COMMAND" >&2' ERR

prefix=${ZQV_CROSS_PREFIX:-arm-linux-gnueabi-}
cache=${ZQV_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/zqv}
jobs=$(($(nproc) < 8 ? $(nproc) : 8))
arch_flags="-mcpu=arm920t -marm -mfloat-abi=soft"
cflags="$arch_flags -O2 -ffunction-sections -fdata-sections"
source_packages=(libsdl1.2 sdl-mixer1.2 libjpeg-turbo freetype libmikmod giflib)
binary_packages=(libsdl-image1.2-dev libsdl-ttf2.0-dev)

exec 3>&2
say() { echo "build-handheld-libs: $*" >&3; }

if ! command -v "${prefix}gcc" >/dev/null; then
    say "${prefix}gcc is not installed"
    exit 2
fi
mkdir -p "$cache"

# A private apt setup: the machine's archives with deb-src added, and armel
# for the two prebuilt libraries, without touching the machine's own lists.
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
apt_opts=(-o "APT::Architecture=armel" -o "APT::Architectures::=armel"
    -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::State::Status=$apt_dir/status"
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
for p in "${binary_packages[@]}"; do
    v=$(apt-cache "${apt_opts[@]}" policy "$p:armel" | awk '/Candidate:/ { print $2 }')
    [ -n "$v" ] && [ "$v" != "(none)" ] || { say "no armel package $p in the archive"; exit 1; }
    versions+=("$p:armel=$v")
done
key=$({ cat "$0"; printf '%s\n' "${versions[@]}"; "${prefix}gcc" --version | head -1; } |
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
trap 'status=$?; [ $status -eq 0 ] || { say "failed; the end of its log:"; tail -40 "$work/build.log" >&3; }; rm -rf "$work"' EXIT
root=$work/root
usr=$root/usr
mkdir -p "$usr/include" "$usr/lib/pkgconfig" "$work/src" "$work/bin"

(cd "$work/src" && for v in "${versions[@]}"; do
    case $v in
        *:armel=*) apt-get "${apt_opts[@]}" download -q "${v%%=*}=${v#*=}" >&2 ;;
        *) apt-get "${apt_opts[@]}" source -q "$v" >/dev/null ;;
    esac
done)
srcdir() { find "$work/src" -maxdepth 1 -type d -name "$1-*" | head -1; }

export CC="${prefix}gcc" AR="${prefix}ar" RANLIB="${prefix}ranlib" STRIP="${prefix}strip"
export CFLAGS="$cflags" CPPFLAGS="-I$usr/include" LDFLAGS="-L$usr/lib"
export PKG_CONFIG_LIBDIR=$usr/lib/pkgconfig PKG_CONFIG_SYSROOT_DIR=$root
host=${prefix%-}
cmake_cross=(-DCMAKE_SYSTEM_NAME=Linux -DCMAKE_SYSTEM_PROCESSOR=arm
    -DCMAKE_C_COMPILER="$CC" -DCMAKE_C_FLAGS="$cflags" -DCMAKE_BUILD_TYPE=Release
    -DCMAKE_C_FLAGS_RELEASE="-DNDEBUG" -DCMAKE_INSTALL_PREFIX=/usr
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
    -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF -DWITH_ARITH_ENC=OFF >/dev/null
cmake --build "$work/jpeg" -j"$jobs" --target jpeg-static >/dev/null
cp "$work/jpeg/libjpeg.a" "$usr/lib/"
cp "$work/jpeg/jconfig.h" "$(srcdir libjpeg-turbo)"/{jpeglib.h,jmorecfg.h,jerror.h} "$usr/include/"
pc libjpeg 2.1.5 "" "-ljpeg"

say "freetype"
cmake -S "$(srcdir freetype)" -B "$work/freetype" "${cmake_cross[@]}" -DFT_DISABLE_ZLIB=ON \
    -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON >/dev/null
cmake --build "$work/freetype" -j"$jobs" >/dev/null
DESTDIR=$root cmake --install "$work/freetype" >/dev/null
rm -rf "$usr/lib/cmake"
pc freetype2 24.1.18 "" "-lfreetype" "-I\${includedir}/freetype2"

say "libmikmod"
cmake -S "$(srcdir libmikmod)" -B "$work/mikmod" "${cmake_cross[@]}" -DENABLE_STATIC=ON \
    -DENABLE_DOC=OFF -DENABLE_ALSA=OFF -DENABLE_PULSE=OFF -DENABLE_OSS=OFF -DENABLE_ESD=OFF \
    -DENABLE_NAS=OFF -DENABLE_SDL=OFF -DENABLE_OPENAL=OFF -DENABLE_SNDIO=OFF -DENABLE_DL=OFF \
    -DENABLE_THREADS=ON -DENABLE_STDOUT=OFF -DENABLE_PIPE=OFF -DENABLE_AIFF=OFF \
    -DENABLE_WAV=OFF -DENABLE_RAW=OFF -DENABLE_RPATH=OFF >/dev/null
cmake --build "$work/mikmod" -j"$jobs" --target mikmod-static >/dev/null
cp "$work/mikmod/libmikmod.a" "$usr/lib/"
cp "$(find "$work/mikmod" "$(srcdir libmikmod)/include" -name mikmod.h | head -1)" "$usr/include/"
pc libmikmod 3.3.11.1 "" "-lmikmod"

say "SDL"
sdl=$(srcdir libsdl1.2)
mkdir -p "$work/sdl" && (cd "$work/sdl" && "$sdl/configure" --host="$host" --build="$(gcc -dumpmachine)" \
    --prefix=/usr --disable-shared --enable-static --disable-rpath \
    --enable-video-dummy --enable-audio --enable-oss --enable-diskaudio --enable-dummyaudio \
    --disable-video-x11 --disable-video-fbcon --disable-video-directfb --disable-video-opengl \
    --disable-video-svga --disable-video-ggi --disable-video-aalib --disable-video-caca \
    --disable-video-dga --disable-video-ps2gs --disable-video-ps3 --disable-input-tslib \
    --disable-pulseaudio --disable-alsa --disable-esd --disable-arts --disable-nas \
    --disable-loadso --disable-cdrom --disable-nasm --disable-altivec >/dev/null 2>&1 &&
    make -s -j"$jobs" >/dev/null 2>&1 && make -s install-hdrs install-lib DESTDIR="$root" >/dev/null)
pc sdl 1.2.15 "" "-lSDL" "-I\${includedir}/SDL -I\${includedir} -D_GNU_SOURCE=1 -D_REENTRANT"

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
    --disable-smpegtest --disable-music-mp3-mad-gpl >/dev/null 2>&1 &&
    grep -q -- '-DMOD_MUSIC' Makefile &&
    make -s -j"$jobs" build build/libSDL_mixer.la >/dev/null 2>&1 &&
    make -s install-hdrs install-lib DESTDIR="$root" >/dev/null)
pc SDL_mixer 1.2.12 "sdl libmikmod" "-lSDL_mixer"

say "SDL_image and SDL_ttf (Debian's armel builds)"
for deb in "$work/src"/*.deb; do dpkg-deb -x "$deb" "$work/armel"; done
cp "$work/armel/usr/include/SDL/"{SDL_image.h,SDL_ttf.h} "$usr/include/SDL/"
cp "$work/armel/usr/lib/arm-linux-gnueabi/"{libSDL_image.a,libSDL_ttf.a} "$usr/lib/"
# Debian's SDL_image also links PNG, TIFF and WebP decoders; the game has no
# such files, so those calls fail here as on a file the decoder rejects.
cat >"$work/nocodecs.c" <<'EOF'
#include <stddef.h>
#define FAIL_NULL(name) void* name(void) { return NULL; }
#define FAIL_ZERO(name) int name(void) { return 0; }
FAIL_NULL(png_create_read_struct) FAIL_NULL(png_create_info_struct) FAIL_NULL(png_get_io_ptr)
FAIL_NULL(png_set_longjmp_fn) FAIL_ZERO(png_destroy_read_struct) FAIL_ZERO(png_get_IHDR)
FAIL_ZERO(png_get_PLTE) FAIL_ZERO(png_get_channels) FAIL_ZERO(png_get_tRNS) FAIL_ZERO(png_get_valid)
FAIL_ZERO(png_read_image) FAIL_ZERO(png_read_info) FAIL_ZERO(png_read_update_info)
FAIL_ZERO(png_set_expand) FAIL_ZERO(png_set_gray_to_rgb) FAIL_ZERO(png_set_interlace_handling)
FAIL_ZERO(png_set_packing) FAIL_ZERO(png_set_read_fn) FAIL_ZERO(png_set_strip_16)
int png_sig_cmp(void) { return 1; }
FAIL_NULL(TIFFClientOpen) FAIL_ZERO(TIFFClose) FAIL_ZERO(TIFFGetField) FAIL_ZERO(TIFFReadRGBAImage)
FAIL_NULL(TIFFSetErrorHandler)
FAIL_NULL(WebPDecodeRGBAInto) FAIL_NULL(WebPDecodeRGBInto)
int WebPGetFeaturesInternal(void) { return 3; }
EOF
"$CC" $cflags -c "$work/nocodecs.c" -o "$work/nocodecs.o"
"$AR" rcs "$usr/lib/libSDL_image_nocodecs.a" "$work/nocodecs.o"
image_version=$(printf '%s\n' "${versions[@]}" | sed -n 's/^libsdl-image1.2-dev:armel=\([0-9.]*\).*/\1/p')
ttf_version=$(printf '%s\n' "${versions[@]}" | sed -n 's/^libsdl-ttf2.0-dev:armel=\([0-9.]*\).*/\1/p')
pc SDL_image "$image_version" "sdl libjpeg" "-lSDL_image -lSDL_image_nocodecs"
pc SDL_ttf "$ttf_version" "sdl freetype2" "-lSDL_ttf"

for lib in SDL SDL_mixer SDL_image SDL_ttf jpeg freetype mikmod gif; do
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
