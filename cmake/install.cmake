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

# The asset folders and the executable (or a link to it) share one folder,
# which the launcher zqv finds beside its own folder and starts the game in.
# ZQV_INSTALL_LAYOUT picks one of the two layouts the launcher knows:
#   plain: bin/zqv, the game and its assets in share/zqv (a font copy).
#   games: Debian's games layout, as the package installs it: games/zqv,
#     the executable in lib/games/zqv, the assets in share/games/zqv with a
#     link to the executable, and the font a link to the font package's file.
# Both also install the AppStream data, the manual page and every icon size.

set(ZQV_INSTALL_LAYOUT plain CACHE STRING "Install layout: plain (bin/, share/zqv) or games (Debian's games layout)")
set_property(CACHE ZQV_INSTALL_LAYOUT PROPERTY STRINGS plain games)
if(ZQV_INSTALL_LAYOUT STREQUAL "games")
  set(ZQV_INSTALL_DIR share/games/zqv)
  set(ZQV_INSTALL_EXEC_DIR lib/games/zqv)
  set(ZQV_INSTALL_LAUNCHER_DIR games)
elseif(ZQV_INSTALL_LAYOUT STREQUAL "plain")
  set(ZQV_INSTALL_DIR share/zqv)
  set(ZQV_INSTALL_EXEC_DIR share/zqv)
  set(ZQV_INSTALL_LAUNCHER_DIR bin)
else()
  message(FATAL_ERROR "ZQV_INSTALL_LAYOUT must be plain or games, not ${ZQV_INSTALL_LAYOUT}")
endif()

# A symbolic link at PATH (relative to the prefix) to TARGET.
function(zqv_install_link target path)
  get_filename_component(dir ${path} DIRECTORY)
  install(CODE "file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${dir}\")
    file(CREATE_LINK ${target} \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${path}\" SYMBOLIC)")
endfunction()

install(TARGETS zqv RUNTIME DESTINATION ${ZQV_INSTALL_EXEC_DIR})
if(NOT ZQV_INSTALL_EXEC_DIR STREQUAL ZQV_INSTALL_DIR)
  file(RELATIVE_PATH exec_link /${ZQV_INSTALL_DIR} /${ZQV_INSTALL_EXEC_DIR}/zqv)
  zqv_install_link(${exec_link} ${ZQV_INSTALL_DIR}/zqv)
endif()
# The folders the build has laid out; images, music and sounds come from the
# asset tool and may not exist in a build without it.
get_filename_component(font_folder ${ZQV_FONT_ASSET} DIRECTORY)
set(generated_folders ${ZQV_ASSET_FOLDERS})
list(REMOVE_ITEM generated_folders ${font_folder})
foreach(assets ${generated_folders})
  install(DIRECTORY ${ZQV_RUN_DIR}/${assets} DESTINATION ${ZQV_INSTALL_DIR} OPTIONAL)
endforeach()
install(FILES ${ZQV_RUN_DIR}/icon.png DESTINATION ${ZQV_INSTALL_DIR} OPTIONAL)
if(ZQV_INSTALL_LAYOUT STREQUAL "games")
  zqv_install_link(${ZQV_FONT_SOURCE} ${ZQV_INSTALL_DIR}/${ZQV_FONT_ASSET})
else()
  install(DIRECTORY ${ZQV_RUN_DIR}/${font_folder} DESTINATION ${ZQV_INSTALL_DIR})
endif()

install(PROGRAMS ${CMAKE_SOURCE_DIR}/data/zqv.sh DESTINATION ${ZQV_INSTALL_LAUNCHER_DIR} RENAME zqv)
install(FILES ${CMAKE_SOURCE_DIR}/data/zqv.desktop DESTINATION share/applications)
install(FILES ${CMAKE_SOURCE_DIR}/data/io.github.zqv.zqv.metainfo.xml DESTINATION share/metainfo)
install(FILES ${CMAKE_SOURCE_DIR}/data/zqv.6 DESTINATION share/man/man6)
# The icon at each size, when the asset tool made them.
install(DIRECTORY ${CMAKE_BINARY_DIR}/icons/ DESTINATION share/icons/hicolor OPTIONAL)
