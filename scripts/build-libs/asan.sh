# The instrumented libraries for scripts/build-libs.sh: shared, with
# AddressSanitizer, under the sonames Debian's carry; the lib folder is
# printed. A sanitizer build run with LD_LIBRARY_PATH set to it takes these
# in place of the machine's, and Debian's SDL_image and SDL_ttf bind to them
# too, so that a library's overflow on a broken asset is reported where it
# happens. SDL has threads, the dummy video driver, the dummy and disk audio
# drivers.
# ZQV_ASAN_CC=clang builds them with clang instead, for the fuzz targets: one
# process holds one sanitizer runtime, so the libraries take clang's shared
# one (copied beside them) and never gcc's, and they carry libFuzzer's
# coverage, so that the fuzzer is led into the libraries' own branches.
# shellcheck shell=bash
# Sourced by build-libs.sh, which reads what is set here and sets the rest.
# shellcheck disable=SC2034,SC2154
compiler=${ZQV_ASAN_CC:-gcc}
cflags="-fsanitize=address -fno-omit-frame-pointer -g -O1"
kind=shared threads=yes
ldflags=-fsanitize=address
sdl_flags=(--disable-oss --enable-diskaudio)
runtime=
if [ "$compiler" != gcc ] && command -v "$compiler" >/dev/null; then
  cache_name=asan-$compiler-libs
  cflags="$cflags -fsanitize=fuzzer-no-link"
  ldflags="$ldflags -shared-libasan"
  runtime=$("$compiler" -print-file-name=libclang_rt.asan-x86_64.so)
  if [ ! -f "$runtime" ]; then
    say "skipped: $compiler has no shared ASan runtime"
    exit "$skip_status"
  fi
  # The configure scripts run what they link.
  export LD_LIBRARY_PATH=${runtime%/*}${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}
fi

setup() {
  export CC=$compiler AR=ar
  export PKG_CONFIG_PATH=$lib/pkgconfig
  cmake_flags=(-DCMAKE_BUILD_TYPE=None -DCMAKE_C_FLAGS="$cflags" -DCMAKE_INSTALL_LIBDIR=lib
    -DCMAKE_SHARED_LINKER_FLAGS="$ldflags")
  # SDL's own sdl-config says these with threads.
  sdl_config_cflags=-D_REENTRANT sdl_config_libs=-lpthread
}

# SDL's libSDLmain.a comes whatever configure is told.
finish() {
  rm -f "$lib/"*.a
  [ -z "$runtime" ] || cp "$runtime" "$lib/"
}
