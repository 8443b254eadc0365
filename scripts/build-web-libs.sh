#!/usr/bin/env bash
# Builds the game's libraries for WebAssembly with emcc, statically, into a
# prefix cached outside the clone, and prints its path as the last line of
# standard output:
#   SDL 1.2 (dummy video and audio drivers, the joystick's dummy driver, no
#   threads), SDL_mixer 1.2 (WAV built in, XM through libmikmod), libmikmod,
#   FreeType, giflib and libjpeg-turbo, from Debian's source packages.
# Emscripten's own SDL 1.2 emulation is no substitute: it has no XM music,
# draws text with a browser font and keeps every surface 32-bit.
# The prefix holds include/ and lib/; the cache key covers this script, the
# package versions and emcc, so a machine builds it once:
#   ${ZQV_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/zqv}/web-libs-<key>
# Needs emscripten, cmake, make, dpkg-dev and network access to Debian's
# archive for a first build. Exits 2 when emcc is missing.
set -euo pipefail

cache=${ZQV_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/zqv}
. "$(dirname "$0")/common.sh"
jobs=$ZQV_JOBS
cflags="-O2"
source_packages=(libsdl1.2 sdl-mixer1.2 libjpeg-turbo freetype libmikmod giflib)

exec 3>&2
say() { echo "build-web-libs: $*" >&3; }

if ! command -v emcc >/dev/null; then
    say "emcc is not installed"
    exit 2
fi
# emcc's JavaScript parts need Debian's node modules when node is another one.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
mkdir -p "$cache"

# A private apt setup: the machine's archives with deb-src added, without
# touching the machine's own lists.
apt_dir=$cache/apt-web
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
key=$({ cat "$0"; printf '%s\n' "${versions[@]}"; emcc --version | head -1; } | sha256sum | cut -c1-16)
prefix=$cache/web-libs-$key

if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
fi
# One build at a time on a machine; a second caller waits and finds it.
exec 9>"$cache/web-libs.lock"
flock 9
if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
fi

say "building ${versions[*]} into $prefix"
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
usr=$work/usr
mkdir -p "$usr/include" "$usr/lib" "$work/src" "$work/bin"

(cd "$work/src" && for v in "${versions[@]}"; do
    apt-get "${apt_opts[@]}" source -q "$v" >/dev/null
done)
srcdir() { find "$work/src" -maxdepth 1 -type d -name "$1-*" | head -1; }

export CC=emcc AR=emar RANLIB=emranlib
export CFLAGS="$cflags" CPPFLAGS="-I$usr/include" LDFLAGS="-L$usr/lib"
# configure scripts know no emscripten host: a plain 32-bit one, every
# system driver switched off below.
host=i686-pc-linux-gnu
cmake_web=(-DCMAKE_TOOLCHAIN_FILE=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake
    -DCMAKE_C_FLAGS="$cflags" -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_FLAGS_RELEASE="-DNDEBUG"
    -DCMAKE_INSTALL_PREFIX="$usr" -DBUILD_SHARED_LIBS=OFF)

say "giflib"
(cd "$(srcdir giflib)" && make -s -j"$jobs" CC=emcc AR=emar OFLAGS="$cflags" libgif.a >&2 &&
    cp gif_lib.h "$usr/include/" && cp libgif.a "$usr/lib/")

say "libjpeg-turbo"
# No SIMD in wasm32; its size check measures wrongly under emcc.
cmake -S "$(srcdir libjpeg-turbo)" -B "$work/jpeg" "${cmake_web[@]}" -DENABLE_SHARED=OFF \
    -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF -DWITH_ARITH_ENC=OFF -DSIZE_T=4 >&2
cmake --build "$work/jpeg" -j"$jobs" --target jpeg-static >&2
cp "$work/jpeg/libjpeg.a" "$usr/lib/"
cp "$work/jpeg/jconfig.h" "$(srcdir libjpeg-turbo)"/{jpeglib.h,jmorecfg.h,jerror.h} "$usr/include/"

say "freetype"
cmake -S "$(srcdir freetype)" -B "$work/freetype" "${cmake_web[@]}" -DFT_DISABLE_ZLIB=ON \
    -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON >&2
cmake --build "$work/freetype" -j"$jobs" >&2
cmake --install "$work/freetype" >&2
rm -rf "$usr/lib/cmake" "$usr/lib/pkgconfig"

say "libmikmod"
cmake -S "$(srcdir libmikmod)" -B "$work/mikmod" "${cmake_web[@]}" -DENABLE_STATIC=ON \
    -DENABLE_DOC=OFF -DENABLE_ALSA=OFF -DENABLE_PULSE=OFF -DENABLE_OSS=OFF -DENABLE_ESD=OFF \
    -DENABLE_NAS=OFF -DENABLE_SDL=OFF -DENABLE_OPENAL=OFF -DENABLE_SNDIO=OFF -DENABLE_DL=OFF \
    -DENABLE_THREADS=OFF -DENABLE_STDOUT=OFF -DENABLE_PIPE=OFF -DENABLE_AIFF=OFF \
    -DENABLE_WAV=OFF -DENABLE_RAW=OFF -DENABLE_RPATH=OFF >&2
cmake --build "$work/mikmod" -j"$jobs" --target mikmod-static >&2
cp "$work/mikmod/libmikmod.a" "$usr/lib/"
cp "$(find "$work/mikmod" "$(srcdir libmikmod)/include" -name mikmod.h | head -1)" "$usr/include/"

say "SDL"
sdl=$(srcdir libsdl1.2)
mkdir -p "$work/sdl" && (cd "$work/sdl" && "$sdl/configure" --host="$host" --build="$(gcc -dumpmachine)" \
    --prefix="$usr" --disable-shared --enable-static --disable-rpath \
    --enable-video-dummy --enable-audio --enable-dummyaudio --disable-diskaudio --disable-oss \
    --disable-threads --disable-pthreads --disable-assembly --disable-cdrom --disable-loadso \
    --disable-video-x11 --disable-video-fbcon --disable-video-directfb --disable-video-opengl \
    --disable-video-svga --disable-video-ggi --disable-video-aalib --disable-video-caca \
    --disable-video-dga --disable-video-ps2gs --disable-video-ps3 --disable-input-tslib \
    --disable-pulseaudio --disable-alsa --disable-esd --disable-arts --disable-nas \
    --disable-nasm --disable-altivec >&2 &&
    # SDL_Init asks for the joystick: its dummy driver, never a device file
    # (under node the files are the machine's own).
    sed -i 's/^#define SDL_JOYSTICK_LINUX 1/#define SDL_JOYSTICK_DUMMY 1/' include/SDL_config.h &&
    grep -q 'SDL_JOYSTICK_DUMMY 1' include/SDL_config.h &&
    cp "$sdl/src/joystick/dummy/SDL_sysjoystick.c" "$sdl/src/joystick/linux/SDL_sysjoystick.c" &&
    # No threads: the dummy audio driver says it needs no audio thread, and
    # the page's audio callback asks the mixer for each buffer.
    sed -i '/ready to rock and roll/{n;s/return(0);/return(1);/}' "$sdl/src/audio/dummy/SDL_dummyaudio.c" &&
    grep -A1 'ready to rock and roll' "$sdl/src/audio/dummy/SDL_dummyaudio.c" | grep -q 'return(1);' &&
    make -s -j"$jobs" >&2 && make -s install-hdrs install-lib >&2)

# SDL_mixer's configure asks these for flags; left alone it would find
# emscripten's own sdl-config.
printf '#!/bin/sh\ncase "$1" in --version) echo 1.2.15 ;; --libs) echo "-L%s/lib -lSDL" ;; *) echo "-I%s/include/SDL -D_GNU_SOURCE=1" ;; esac\n' \
    "$usr" "$usr" >"$work/bin/sdl-config"
printf '#!/bin/sh\ncase "$1" in --version) echo 3.3.11 ;; --libs) echo "-L%s/lib -lmikmod" ;; *) echo "-I%s/include" ;; esac\n' \
    "$usr" "$usr" >"$work/bin/libmikmod-config"
chmod +x "$work/bin/"*
export SDL_CONFIG=$work/bin/sdl-config LIBMIKMOD_CONFIG=$work/bin/libmikmod-config

say "SDL_mixer"
mixer=$(srcdir sdl-mixer1.2)
mkdir -p "$work/mixer" && (cd "$work/mixer" && "$mixer/configure" --host="$host" --build="$(gcc -dumpmachine)" \
    --prefix="$usr" --disable-shared --enable-static --disable-sdltest --with-sdl-prefix="$usr" \
    --enable-music-wave --enable-music-mod --disable-music-mod-shared --disable-music-mod-modplug \
    --disable-music-cmd --disable-music-midi --disable-music-timidity-midi --disable-music-native-midi \
    --disable-music-fluidsynth-midi --disable-music-ogg --disable-music-flac --disable-music-mp3 \
    --disable-smpegtest --disable-music-mp3-mad-gpl >&2 &&
    grep -q -- '-DMOD_MUSIC' Makefile &&
    make -s -j"$jobs" build build/libSDL_mixer.la >&2 &&
    make -s install-hdrs install-lib >&2)

for lib in SDL SDL_mixer jpeg freetype mikmod gif; do
    [ -f "$usr/lib/lib$lib.a" ] || { say "lib$lib.a was not built"; exit 1; }
done
rm -rf "$usr/lib/"*.la "$usr/lib/pkgconfig" "${usr:?}/bin" "$usr/share"
printf '%s\n' "${versions[@]}" "cflags=$cflags" >"$usr/VERSIONS"
rm -rf "$prefix.new" && mkdir -p "$prefix.new"
cp -a "$usr/." "$prefix.new/"
touch "$prefix.new/.complete"
rm -rf "$prefix" && mv "$prefix.new" "$prefix"
say "built in $((SECONDS - start)) s"
echo "$prefix"
