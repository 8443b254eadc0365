# The GP2X: its tuning, framebuffer, GPIO buttons and sound device, on its
# own C runtime for newlib on Linux 2.4 (runtime/).
set(machine_SYSTEM handheld/tuning.cpp handheld/handheld_system.cpp handheld/mixer_settings.cpp
  handheld/framebuffer.cpp)
set(machine_SDL handheld/platform.cpp handheld/gpio_buttons.cpp handheld/dsp_audio.cpp common/run_loop.cpp)

enable_language(ASM)  # the runtime's memcpy
function(zqv_machine_links)
  # The program's start, its system calls and its memcpy (word-wise at every
  # alignment in place of newlib's), in every handheld executable, whole:
  # newlib's own objects, linked after it, call into it.
  add_library(zqv_kernel_layer STATIC handheld/runtime/newlib_syscalls.cpp handheld/runtime/kernel_abi.cpp
    handheld/runtime/word_copy.S)
  target_include_directories(zqv_kernel_layer PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(zqv_platform PUBLIC "$<LINK_LIBRARY:WHOLE_ARCHIVE,zqv_kernel_layer>")
  if(NOT ZQV_PLATFORM_ONLY)
    # SDL_mixer's calls to SDL's audio go to the loop's own (dsp_audio.h).
    target_link_options(zqv_platform INTERFACE
      "LINKER:--wrap=SDL_OpenAudio,--wrap=SDL_CloseAudio,--wrap=SDL_PauseAudio"
      "LINKER:--wrap=SDL_LockAudio,--wrap=SDL_UnlockAudio,--wrap=SDL_GetAudioStatus")
  endif()
endfunction()
