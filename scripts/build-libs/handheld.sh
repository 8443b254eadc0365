# The handheld's libraries for scripts/build-libs.sh: static, for the
# ARM920T (ARMv4T, ARM state, soft float, int-sized enums) with Debian's
# bare-metal arm-none-eabi gcc and its newlib, into a sysroot (usr/include,
# usr/lib with pkg-config files). SDL has no threads, the dummy video
# driver, the OSS, dummy and disk audio drivers and the joystick API on its
# dummy driver.
# shellcheck shell=bash
# Sourced by build-libs.sh, which reads what is set here and sets the rest.
# shellcheck disable=SC2034,SC2154
cross=${ZQV_CROSS_PREFIX:-arm-none-eabi-}
compiler=${cross}gcc
cflags="-march=armv4t -mcpu=arm920t -marm -mfloat-abi=soft -fno-short-enums -O2 -ffunction-sections -fdata-sections"
kind=static threads=no sysroot=/usr
# newlib lacks a few Linux headers (sys/mman.h, sys/ioctl.h,
# sys/soundcard.h); the C runtime's own (handheld/runtime/include) go
# into the sysroot.
headers=$(cd "$here/../src/platform/handheld/runtime/include" && pwd)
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

setup() {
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
sdl_configured() {
  sed -i 's/^#define SDL_JOYSTICK_LINUX 1/#define SDL_JOYSTICK_DUMMY 1/' include/SDL_config.h
  sed -i 's|src/joystick/linux/|src/joystick/dummy/|g' Makefile build-deps
  grep -q 'define SDL_JOYSTICK_DUMMY 1' include/SDL_config.h
  grep -q 'define SDL_THREADS_DISABLED 1' include/SDL_config.h
  grep -q 'define SDL_AUDIO_DRIVER_OSS 1' include/SDL_config.h
}

# The game's CMake finds them through pkg-config, in the sysroot.
finish() {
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
  cat >"$lib/pkgconfig/$1.pc" <<PC
prefix=/usr
libdir=\${prefix}/lib
includedir=\${prefix}/include

Name: $1
Description: $1 for the handheld, static
Version: $2
Requires: $3
Libs: -L\${libdir} $4
Cflags: $cflags_line
PC
}
