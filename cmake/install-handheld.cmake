# Installing for the handheld: the folder a player copies to the SD card,
#   <prefix>/zqv/zqv, zqv.gpe, zqv.png and the asset folders.
# The handheld's menu lists zqv.gpe; it starts the game from its own folder,
# where the game finds its assets, and brings the menu back should the game
# return instead of handing over to it.
set(ZQV_CARD_DIR zqv)
install(TARGETS zqv RUNTIME DESTINATION ${ZQV_CARD_DIR})
foreach(assets ${ZQV_ASSET_FOLDERS})
  install(DIRECTORY ${ZQV_RUN_DIR}/${assets} DESTINATION ${ZQV_CARD_DIR} OPTIONAL)
endforeach()
# The shell's own ${0%/*}, not dirname, which Open2x's busybox leaves out.
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/zqv.gpe CONTENT [[#!/bin/sh
# Z.Q.V for the handheld's menu: runs the game from its own folder.
case $0 in */*) cd "${0%/*}" || exit 1 ;; esac
./zqv
# The game hands over to the menu itself; this is for when it could not.
cd /usr/gp2x && exec ./gp2xmenu
]] @ONLY)
install(PROGRAMS ${CMAKE_BINARY_DIR}/zqv.gpe DESTINATION ${ZQV_CARD_DIR})
install(FILES ${CMAKE_BINARY_DIR}/zqv.png DESTINATION ${ZQV_CARD_DIR} OPTIONAL)
