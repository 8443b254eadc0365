# A page: the canvas, Web Audio and the browser's clock and animation frames;
# the desktop's keys (the key table both share), pad mapping, changed-frame
# test and pause picture.
set(machine_SYSTEM common/tuning.cpp common/mixer_settings.cpp web/page_clock.cpp)
set(machine_SDL web/platform.cpp web/page_loop.cpp web/page_audio.cpp common/buttons.cpp common/gamepad.cpp
  common/frames.cpp common/away_picture.cpp)

function(zqv_machine_links)
  if(ZQV_PLATFORM_ONLY)
    return()
  endif()
  # A page has no threads: the mixer's callback is the page's to call
  # (web/page_audio.cpp).
  target_link_options(zqv_platform INTERFACE -Wl,--wrap=SDL_OpenAudio -Wl,--wrap=SDL_CloseAudio)
endfunction()
