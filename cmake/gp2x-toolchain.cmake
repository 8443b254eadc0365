# Cross build for the GP2X handheld (ARM920T, Linux): selects the handheld
# platform files. Use with -DCMAKE_TOOLCHAIN_FILE=cmake/gp2x-toolchain.cmake.
#   ZQV_CROSS_PREFIX  compiler prefix, e.g. arm-linux-gnueabi- or the SDK's
#                     arm-open2x-linux- (may carry a directory)
#   ZQV_SDK_SYSROOT   the handheld SDK's root, holding its C library and its
#                     SDL 1.2, SDL_image, SDL_ttf and SDL_mixer; empty for the
#                     Debian cross compiler's own /usr/<triplet>
#   ZQV_HANDHELD_SYSROOT  the libraries that scripts/build-handheld-libs.sh
#                     builds (static), used with the cross compiler's own C
#                     library; ignored when ZQV_SDK_SYSROOT is set
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR arm)

set(ZQV_CROSS_PREFIX "arm-linux-gnueabi-" CACHE STRING "Prefix of the ARM cross compiler's tools")
set(ZQV_SDK_SYSROOT "" CACHE PATH "Root of the handheld SDK (headers and libraries)")
set(ZQV_HANDHELD_SYSROOT "" CACHE PATH "Static SDL libraries from scripts/build-handheld-libs.sh")
# try_compile projects read this file again and need the same choices.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ZQV_CROSS_PREFIX ZQV_SDK_SYSROOT ZQV_HANDHELD_SYSROOT)

set(CMAKE_C_COMPILER ${ZQV_CROSS_PREFIX}gcc)
set(CMAKE_CXX_COMPILER ${ZQV_CROSS_PREFIX}g++)

set(CMAKE_C_FLAGS_INIT "-mcpu=arm920t -marm")
# -Wno-psabi: GCC notes an ABI change of GCC 7.1 that no library here predates.
set(CMAKE_CXX_FLAGS_INIT "-mcpu=arm920t -marm -Wno-psabi")

if(ZQV_SDK_SYSROOT)
  set(CMAKE_SYSROOT ${ZQV_SDK_SYSROOT})
  set(CMAKE_FIND_ROOT_PATH ${ZQV_SDK_SYSROOT})
  # pkg-config must describe the SDK's SDL, not this machine's.
  set(ENV{PKG_CONFIG_SYSROOT_DIR} ${ZQV_SDK_SYSROOT})
  set(ENV{PKG_CONFIG_LIBDIR} "${ZQV_SDK_SYSROOT}/usr/lib/pkgconfig:${ZQV_SDK_SYSROOT}/usr/share/pkgconfig")
else()
  get_filename_component(_zqv_triplet ${ZQV_CROSS_PREFIX} NAME)
  string(REGEX REPLACE "-$" "" _zqv_triplet "${_zqv_triplet}")
  set(CMAKE_FIND_ROOT_PATH /usr/${_zqv_triplet})
  if(ZQV_HANDHELD_SYSROOT)
    # Static libraries only: the game is one self-contained executable.
    list(APPEND CMAKE_FIND_ROOT_PATH ${ZQV_HANDHELD_SYSROOT})
    set(ENV{PKG_CONFIG_SYSROOT_DIR} ${ZQV_HANDHELD_SYSROOT})
    set(ENV{PKG_CONFIG_LIBDIR} "${ZQV_HANDHELD_SYSROOT}/usr/lib/pkgconfig")
    set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
  endif()
endif()
# Tools run here; headers, libraries and packages come from the target's root.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(ZQV_PLATFORM handheld CACHE STRING "Platform code to build: desktop or handheld" FORCE)
