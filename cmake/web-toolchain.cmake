# The browser build: WebAssembly through Debian's emscripten, against the
# static libraries of scripts/build-libs.sh web. Selects the web platform
# files. Use with -DCMAKE_TOOLCHAIN_FILE=cmake/web-toolchain.cmake and
#   ZQV_WEB_LIBS   the prefix that scripts/build-libs.sh web printed
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

set(ZQV_WEB_LIBS "" CACHE PATH "Static libraries from scripts/build-libs.sh web")
# The pkg-config files sit in the top build directory, also for try_compile
# projects, which read this file again in their own directories.
if(NOT ZQV_WEB_PC_DIR)
  set(ZQV_WEB_PC_DIR ${CMAKE_BINARY_DIR}/web-pkgconfig)
endif()
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ZQV_WEB_LIBS ZQV_WEB_PC_DIR)
list(APPEND CMAKE_FIND_ROOT_PATH ${ZQV_WEB_LIBS})
# emcc's JavaScript parts need Debian's node modules when node is another
# one, on every later build too.
if(NOT DEFINED ENV{NODE_PATH})
  set(ENV{NODE_PATH} /usr/share/nodejs)
endif()
foreach(_zqv_step C_COMPILER CXX_COMPILER C_LINKER CXX_LINKER)
  set(CMAKE_${_zqv_step}_LAUNCHER env NODE_PATH=$ENV{NODE_PATH})
endforeach()
# Node 20's own fetch breaks this emscripten's loader of the wasm file.
set(CMAKE_CROSSCOMPILING_EMULATOR "node;--no-experimental-fetch" CACHE STRING "Runs the harness" FORCE)

# pkg-config files for the libraries, by path: -lSDL would link emscripten's
# JavaScript SDL instead.
if(ZQV_WEB_LIBS)
  set(_zqv_pc ${ZQV_WEB_PC_DIR})
  foreach(_zqv_lib "sdl 1.2.15 SDL SDL" "SDL_mixer 1.2.12 SDL_mixer SDL" "libjpeg 2.1.5 jpeg ."
      "freetype2 24.1.18 freetype freetype2" "libmikmod 3.3.11 mikmod .")
    string(REPLACE " " ";" _zqv_lib "${_zqv_lib}")
    list(GET _zqv_lib 0 _zqv_name)
    list(GET _zqv_lib 1 _zqv_version)
    list(GET _zqv_lib 2 _zqv_archive)
    list(GET _zqv_lib 3 _zqv_include)
    set(_zqv_requires "")
    if(_zqv_name STREQUAL "SDL_mixer")
      set(_zqv_requires "sdl libmikmod")
    endif()
    file(WRITE ${_zqv_pc}/${_zqv_name}.pc "Name: ${_zqv_name}\nDescription: ${_zqv_name} for the web\n"
      "Version: ${_zqv_version}\nRequires: ${_zqv_requires}\n"
      "Libs: ${ZQV_WEB_LIBS}/lib/lib${_zqv_archive}.a\n"
      "Cflags: -I${ZQV_WEB_LIBS}/include/${_zqv_include} -I${ZQV_WEB_LIBS}/include\n")
  endforeach()
  set(ENV{PKG_CONFIG_LIBDIR} ${_zqv_pc})
  set(ENV{PKG_CONFIG_PATH} "")
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)

set(ZQV_PLATFORM web CACHE STRING "Platform code to build: desktop, handheld or web" FORCE)
# No SDL_image or SDL_ttf sources to build: the project's own layer.
set(ZQV_OWN_IMAGE_TEXT ON CACHE BOOL "Link src/image_text in place of SDL_image and SDL_ttf" FORCE)
