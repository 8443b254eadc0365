# The web's libraries for scripts/build-libs.sh: static, for WebAssembly with
# Debian's emcc, into a prefix (include/, lib/). SDL has no threads, the
# dummy video and audio drivers and the joystick's dummy driver.
# Emscripten's own SDL 1.2 emulation is no substitute: it has no XM music,
# draws text with a browser font and keeps every surface 32-bit.
# shellcheck shell=bash
# Sourced by build-libs.sh, which reads what is set here and sets the rest.
# shellcheck disable=SC2034,SC2154
compiler=emcc
# emcc's JavaScript parts need Debian's node modules when node is another one.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
cflags=-O2
kind=static threads=no
# configure scripts know no emscripten host: a plain 32-bit one, every
# system driver switched off.
host=i686-pc-linux-gnu
# No SIMD in wasm32; its size check measures wrongly under emcc.
jpeg_flags=(-DWITH_ARITH_ENC=OFF -DSIZE_T=4)
sdl_flags=(--disable-oss --disable-diskaudio --disable-assembly --disable-loadso)

setup() {
  export CC=emcc AR=emar RANLIB=emranlib
  cmake_flags=(-DCMAKE_TOOLCHAIN_FILE=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake
    -DCMAKE_C_FLAGS="$cflags" -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_FLAGS_RELEASE=-DNDEBUG)
}

# SDL_Init asks for the joystick: its dummy driver, never a device file
# (under node the files are the machine's own).
sdl_configured() {
  sed -i 's/^#define SDL_JOYSTICK_LINUX 1/#define SDL_JOYSTICK_DUMMY 1/' include/SDL_config.h
  grep -q 'SDL_JOYSTICK_DUMMY 1' include/SDL_config.h
  cp "$sdl/src/joystick/dummy/SDL_sysjoystick.c" "$sdl/src/joystick/linux/SDL_sysjoystick.c"
  # No threads: the dummy audio driver says it needs no audio thread, and
  # the page's audio callback asks the mixer for each buffer.
  sed -i '/ready to rock and roll/{n;s/return(0);/return(1);/}' "$sdl/src/audio/dummy/SDL_dummyaudio.c"
  grep -A1 'ready to rock and roll' "$sdl/src/audio/dummy/SDL_dummyaudio.c" | grep -q 'return(1);'
}

finish() { rm -rf "$lib/pkgconfig" "${prefix:?}/bin" "$prefix/share"; }
