# Each room of src is a library of the sources its CMakeLists names. Which
# room may include which is checked once, by scripts/check-house-rules.sh,
# whose message names the rule; here every room sees src.
function(zqv_room room)
  cmake_parse_arguments(ROOM "" "" "SOURCES;LINKS" ${ARGN})
  list(TRANSFORM ROOM_SOURCES PREPEND ${CMAKE_SOURCE_DIR}/src/${room}/)
  add_library(zqv_${room} STATIC ${ROOM_SOURCES})
  target_include_directories(zqv_${room} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(zqv_${room} PUBLIC ${ROOM_LINKS})
endfunction()
