#!/usr/bin/env bash
# Builds SDL 1.2, SDL_mixer 1.2 (XM through libmikmod), libmikmod, FreeType,
# giflib and libjpeg-turbo from Debian's source packages as shared libraries
# with AddressSanitizer, under the sonames Debian's own carry, into a
# directory cached outside the clone, and prints that directory's lib folder
# as the last line of standard output. A sanitizer build of the game run
# with LD_LIBRARY_PATH set to it takes these in place of the machine's, and
# Debian's binary SDL_image and SDL_ttf bind to the instrumented SDL,
# giflib, libjpeg and FreeType too: a library's overflow on a broken asset
# is then reported where it happens.
#   ${ZQV_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/zqv}/asan-libs-<key>
# The key covers this script, the package versions and the compiler. Needs
# gcc, cmake, make, dpkg-dev and Debian's archive for a first build; exits 77
# when the sources cannot be had.
# ZQV_ASAN_CC=clang builds them with clang instead, for the fuzz targets: one
# process holds one sanitizer runtime, so the libraries take clang's shared
# one (copied beside them) and never gcc's, and they carry libFuzzer's
# coverage, so that the fuzzer is led into the libraries' own branches.
set -euo pipefail

cache=${ZQV_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/zqv}
jobs=${ZQV_JOBS:-$(($(nproc) < 6 ? $(nproc) : 6))}
cflags="-fsanitize=address -fno-omit-frame-pointer -g -O1"
cc=${ZQV_ASAN_CC:-gcc}
ldflags=-fsanitize=address
clang_runtime=
if [ "$cc" != gcc ]; then
    command -v "$cc" >/dev/null || { echo "build-asan-libs: no $cc here: skipped" >&2; exit 77; }
    cflags="$cflags -fsanitize=fuzzer-no-link"
    ldflags="$ldflags -shared-libasan"
    clang_runtime=$("$cc" -print-file-name=libclang_rt.asan-x86_64.so)
    [ -f "$clang_runtime" ] || { echo "build-asan-libs: $cc has no shared ASan runtime: skipped" >&2; exit 77; }
    # The configure scripts run what they link.
    export LD_LIBRARY_PATH=${clang_runtime%/*}${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}
fi
source_packages=(libsdl1.2 sdl-mixer1.2 libjpeg-turbo freetype libmikmod giflib)

exec 3>&2
say() { echo "build-asan-libs: $*" >&3; }
mkdir -p "$cache"

# A private apt setup with deb-src, leaving the machine's own lists alone.
apt_dir=$cache/apt-asan
mkdir -p "$apt_dir/lists/partial" "$apt_dir/archives/partial" "$apt_dir/sources.list.d"
: >"$apt_dir/status"
rm -f "$apt_dir/sources.list.d/"*
for f in /etc/apt/sources.list.d/*.sources; do
    [ -e "$f" ] || continue
    sed -e 's/^Types: *deb *$/Types: deb deb-src/' "$f" >"$apt_dir/sources.list.d/$(basename "$f")"
done
for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -s "$f" ] || continue
    sed -n -e '/^deb /{p;s/^deb /deb-src /p}' "$f" >"$apt_dir/sources.list.d/machine-$(basename "$f" .list).list"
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
    v=$(apt-cache "${apt_opts[@]}" showsrc --only-source "$p" 2>/dev/null | awk '/^Version:/ { print $2; exit }')
    [ -n "$v" ] || { say "no source package $p in the archive: skipped"; exit 77; }
    versions+=("$p=$v")
done
key=$({ cat "$0"; printf '%s\n' "${versions[@]}"; "$cc" --version | head -1; } | sha256sum | cut -c1-16)
prefix=$cache/asan-libs-$key
[ "$cc" = gcc ] || prefix=$cache/asan-libs-$cc-$key

if [ -f "$prefix/.complete" ]; then
    echo "$prefix/lib"
    exit 0
fi
exec 9>"$cache/asan-libs.lock"
flock 9
if [ -f "$prefix/.complete" ]; then
    echo "$prefix/lib"
    exit 0
fi

say "building ${versions[*]} into $prefix"
start=$SECONDS
work=$(mktemp -d)
exec 2>"$work/build.log"
finish() {
    local status=$?
    [ "$status" -eq 0 ] || { say "failed; the end of its log:"; tail -40 "$work/build.log" >&3; }
    rm -rf "$work"
}
trap finish EXIT
root=$work/root
mkdir -p "$root/lib/pkgconfig" "$root/include" "$work/src" "$work/bin"
(cd "$work/src" && for v in "${versions[@]}"; do apt-get "${apt_opts[@]}" source -q "$v" >/dev/null; done)
srcdir() { find "$work/src" -maxdepth 1 -type d -name "$1-*" | head -1; }

export CC=$cc CFLAGS="$cflags" LDFLAGS="$ldflags -L$root/lib" CPPFLAGS="-I$root/include"
export PKG_CONFIG_PATH=$root/lib/pkgconfig
cmake_flags=(-DCMAKE_BUILD_TYPE=None -DCMAKE_C_FLAGS="$cflags" -DCMAKE_INSTALL_PREFIX="$root"
    -DCMAKE_INSTALL_LIBDIR=lib -DCMAKE_SHARED_LINKER_FLAGS="$ldflags" -DBUILD_SHARED_LIBS=ON)

say "giflib"
(cd "$(srcdir giflib)" && make -s -j"$jobs" CC="$cc" OFLAGS="$cflags" LDFLAGS="$ldflags" libgif.so >&2 &&
    cp gif_lib.h "$root/include/" && cp -P libgif.so* "$root/lib/")

say "libjpeg-turbo"
cmake -S "$(srcdir libjpeg-turbo)" -B "$work/jpeg" "${cmake_flags[@]}" -DENABLE_STATIC=OFF -DWITH_SIMD=OFF \
    -DWITH_TURBOJPEG=OFF >&2
cmake --build "$work/jpeg" -j"$jobs" --target jpeg >&2
cp -P "$work/jpeg"/libjpeg.so* "$root/lib/"

say "freetype"
cmake -S "$(srcdir freetype)" -B "$work/freetype" "${cmake_flags[@]}" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON >&2
cmake --build "$work/freetype" -j"$jobs" >&2
cp -P "$work/freetype"/libfreetype.so* "$root/lib/"

say "libmikmod"
cmake -S "$(srcdir libmikmod)" -B "$work/mikmod" "${cmake_flags[@]}" -DENABLE_STATIC=OFF -DENABLE_DOC=OFF \
    -DENABLE_ALSA=OFF -DENABLE_PULSE=OFF -DENABLE_OSS=OFF -DENABLE_ESD=OFF -DENABLE_NAS=OFF -DENABLE_SDL=OFF \
    -DENABLE_OPENAL=OFF -DENABLE_SNDIO=OFF -DENABLE_DL=OFF -DENABLE_THREADS=ON -DENABLE_STDOUT=OFF \
    -DENABLE_PIPE=OFF -DENABLE_AIFF=OFF -DENABLE_WAV=OFF -DENABLE_RAW=OFF -DENABLE_RPATH=OFF >&2
cmake --build "$work/mikmod" -j"$jobs" --target mikmod >&2
cp -P "$work/mikmod"/libmikmod.so* "$root/lib/"
cp "$(find "$work/mikmod" "$(srcdir libmikmod)/include" -name mikmod.h | head -1)" "$root/include/"

say "SDL"
mkdir -p "$work/sdl" && (cd "$work/sdl" && "$(srcdir libsdl1.2)/configure" --prefix="$root" \
    --enable-shared --disable-static --disable-rpath --enable-video-dummy --enable-audio \
    --enable-diskaudio --enable-dummyaudio --disable-oss --disable-video-x11 --disable-video-fbcon \
    --disable-video-directfb --disable-video-opengl --disable-video-svga --disable-video-ggi \
    --disable-video-aalib --disable-video-caca --disable-video-dga --disable-input-tslib \
    --disable-pulseaudio --disable-alsa --disable-esd --disable-arts --disable-nas --disable-cdrom \
    --disable-nasm --disable-altivec >&2 && make -s -j"$jobs" >&2 && make -s install-hdrs install-lib >&2)

# SDL_mixer's configure asks these for flags.
printf '#!/bin/sh\ncase "$1" in --version) echo 1.2.15 ;; --libs) echo "-L%s/lib -lSDL -lpthread" ;; *) echo "-I%s/include/SDL -D_GNU_SOURCE=1 -D_REENTRANT" ;; esac\n' \
    "$root" "$root" >"$work/bin/sdl-config"
printf '#!/bin/sh\ncase "$1" in --version) echo 3.3.11 ;; --libs) echo "-L%s/lib -lmikmod" ;; *) echo "-I%s/include" ;; esac\n' \
    "$root" "$root" >"$work/bin/libmikmod-config"
chmod +x "$work/bin/"*
export SDL_CONFIG=$work/bin/sdl-config LIBMIKMOD_CONFIG=$work/bin/libmikmod-config PATH=$work/bin:$PATH

say "SDL_mixer"
mkdir -p "$work/mixer" && (cd "$work/mixer" && "$(srcdir sdl-mixer1.2)/configure" --prefix="$root" \
    --enable-shared --disable-static --disable-sdltest --enable-music-wave --enable-music-mod \
    --disable-music-mod-shared --disable-music-mod-modplug --disable-music-cmd --disable-music-midi \
    --disable-music-timidity-midi --disable-music-native-midi --disable-music-fluidsynth-midi \
    --disable-music-ogg --disable-music-flac --disable-music-mp3 --disable-smpegtest \
    --disable-music-mp3-mad-gpl >&2 && grep -q -- '-DMOD_MUSIC' Makefile && make -s -j"$jobs" build build/libSDL_mixer.la >&2 &&
    make -s install-hdrs install-lib >&2)

for lib in libSDL-1.2.so.0 libSDL_mixer-1.2.so.0 libmikmod.so.3 libfreetype.so.6 libgif.so.7 libjpeg.so.62; do
    [ -e "$root/lib/$lib" ] || { say "$lib was not built"; exit 1; }
done
rm -f "$root/lib/"*.la "$root/lib/"*.a
[ -z "$clang_runtime" ] || cp "$clang_runtime" "$root/lib/"
printf '%s\n' "${versions[@]}" "cflags=$cflags" >"$root/VERSIONS"
rm -rf "$prefix.new" && mkdir -p "$prefix.new"
cp -a "$root/." "$prefix.new/"
touch "$prefix.new/.complete"
rm -rf "$prefix" && mv "$prefix.new" "$prefix"
say "built in $((SECONDS - start)) s"
echo "$prefix/lib"
