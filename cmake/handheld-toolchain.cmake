# Cross build for the GP2X handheld (ARM920T: ARMv4T, ARM state, soft float,
# Linux 2.4) with Debian's bare-metal compiler and its newlib C library, all
# static: the game's own kernel layer (src/platform/handheld/runtime/newlib_syscalls.*)
# makes the system calls the old way, and starts the program.
# Use with -DCMAKE_TOOLCHAIN_FILE=cmake/handheld-toolchain.cmake.
#   ZQV_CROSS_PREFIX      compiler prefix (arm-none-eabi-, may carry a directory)
#   ZQV_HANDHELD_SYSROOT  the libraries that scripts/build-libs.sh handheld
#                         builds (SDL, SDL_mixer, libmikmod, FreeType, giflib,
#                         libjpeg), with the Linux headers newlib lacks
# "Generic": newlib is no Linux C library, and CMake's Linux rules would add
# flags (-rdynamic) that a bare-metal compiler refuses.
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR arm)

set(ZQV_CROSS_PREFIX "arm-none-eabi-" CACHE STRING "Prefix of the ARM cross compiler's tools")
set(ZQV_HANDHELD_SYSROOT "" CACHE PATH "Static libraries from scripts/build-libs.sh handheld")
# try_compile projects read this file again and need the same choices.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ZQV_CROSS_PREFIX ZQV_HANDHELD_SYSROOT)

set(CMAKE_C_COMPILER ${ZQV_CROSS_PREFIX}gcc)
set(CMAKE_CXX_COMPILER ${ZQV_CROSS_PREFIX}g++)
set(CMAKE_ASM_COMPILER ${ZQV_CROSS_PREFIX}gcc)

# int-sized enums, as SDL's headers check; _GNU_SOURCE so that a strict
# -std=c++17 still sees newlib's POSIX declarations, as glibc's g++ does;
# SA_RESTART, which newlib lacks, as the kernel's value (the kernel layer
# passes it through).
set(_zqv_arch "-march=armv4t -mcpu=arm920t -marm -mfloat-abi=soft -fno-short-enums")
set(_zqv_defines "-D_GNU_SOURCE -DSA_RESTART=0x10000000")
set(_zqv_includes "")
if(ZQV_HANDHELD_SYSROOT)
  set(_zqv_includes "-isystem ${ZQV_HANDHELD_SYSROOT}/usr/include")
endif()
set(CMAKE_C_FLAGS_INIT "${_zqv_arch} ${_zqv_defines} ${_zqv_includes}")
set(CMAKE_CXX_FLAGS_INIT "${_zqv_arch} ${_zqv_defines} ${_zqv_includes}")
set(CMAKE_ASM_FLAGS_INIT "${_zqv_arch}")
# No start files: _start is the kernel layer's. newlib's and libstdc++'s
# prebuilt objects use short enums; the linker's note on each is silenced
# (docs/handheld.md: what that risks). main is asked for from the start, as _start
# needs it and may come after a library that holds it (gtest_main).
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -nostartfiles -Wl,--no-enum-size-warning -Wl,--undefined=main")

if(ZQV_HANDHELD_SYSROOT)
  set(CMAKE_FIND_ROOT_PATH ${ZQV_HANDHELD_SYSROOT})
  # A Generic system has no default prefixes: /usr under that root.
  set(CMAKE_PREFIX_PATH /usr)
  set(ENV{PKG_CONFIG_SYSROOT_DIR} ${ZQV_HANDHELD_SYSROOT})
  set(ENV{PKG_CONFIG_LIBDIR} "${ZQV_HANDHELD_SYSROOT}/usr/lib/pkgconfig")
endif()
# Tools run here; headers, libraries and packages come from the target's root.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(ZQV_PLATFORM handheld CACHE STRING "Platform code to build: desktop or handheld" FORCE)
# A Generic system has no whole-archive link feature; the kernel layer needs it.
set(CMAKE_C_LINK_LIBRARY_USING_WHOLE_ARCHIVE "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
set(CMAKE_C_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)
