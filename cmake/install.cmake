# Installing for a desktop: the game and its asset folders in share/zqv (it
# reads them from its working directory), bin/zqv to start it from there, a
# menu entry and its icon.
if(ZQV_PLATFORM STREQUAL "handheld")
  include(${CMAKE_CURRENT_LIST_DIR}/install-handheld.cmake)
  return()
endif()
if(NOT ZQV_PLATFORM STREQUAL "desktop")
  return()
endif()

set(ZQV_INSTALL_DIR share/zqv)
install(TARGETS zqv RUNTIME DESTINATION ${ZQV_INSTALL_DIR})
# The folders the build has laid out; images, music and sounds come from the
# asset tool and may not exist in a build without it.
foreach(assets images font music sounds)
  install(DIRECTORY ${ZQV_RUN_DIR}/${assets} DESTINATION ${ZQV_INSTALL_DIR} OPTIONAL)
endforeach()
# The launcher finds share/zqv beside its own bin/.
install(PROGRAMS ${CMAKE_SOURCE_DIR}/scripts/zqv-launch.sh DESTINATION bin RENAME zqv)
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/zqv.desktop CONTENT "[Desktop Entry]
Type=Application
Name=Z.Q.V
Comment=A small fast top-down shooter
Exec=zqv
Icon=zqv
Terminal=false
Categories=Game;ActionGame;
")
install(FILES ${CMAKE_BINARY_DIR}/zqv.desktop DESTINATION share/applications)
install(FILES ${CMAKE_BINARY_DIR}/zqv.png DESTINATION share/icons/hicolor/64x64/apps OPTIONAL)
