# The desktop: SDL 1.2 on X11, the keyboard and pads, a paced, whole-scaled flip.
set(machine_SYSTEM common/tuning.cpp common/mixer_settings.cpp)
set(machine_SDL desktop/platform.cpp desktop/pacing.cpp desktop/window.cpp desktop/whole_scale.cpp
  desktop/away_clock.cpp common/buttons.cpp common/gamepad.cpp common/frames.cpp common/away_picture.cpp
  common/run_loop.cpp)

function(zqv_machine_links)
  if(ZQV_PLATFORM_ONLY)
    return()
  endif()
  # The window is placed and given its icon (a PNG, read with libpng)
  # through Xlib, which SDL's X11 driver already uses.
  pkg_check_modules(X11 REQUIRED IMPORTED_TARGET x11)
  pkg_check_modules(ICON_PNG REQUIRED IMPORTED_TARGET libpng)
  target_link_libraries(zqv_platform PUBLIC PkgConfig::X11 PkgConfig::ICON_PNG ${CMAKE_DL_LIBS})
endfunction()
