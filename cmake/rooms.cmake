# Each room of src is a library that sees only the rooms it may include: its
# include directory holds links to those folders alone, so an include against
# the rooms' direction does not compile.
function(zqv_room_includes target)
  set(dir ${CMAKE_BINARY_DIR}/rooms/${target})
  file(MAKE_DIRECTORY ${dir})
  foreach(room ${ARGN})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${room} ${dir}/${room} SYMBOLIC)
  endforeach()
  target_include_directories(${target} PUBLIC ${dir})
endfunction()

# A room's library from every .cpp of its folder, less the ones named after
# EXCLUDE.
function(zqv_room room)
  cmake_parse_arguments(ROOM "" "" "SEES;EXCLUDE;LINKS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${room}/*.cpp)
  foreach(excluded ${ROOM_EXCLUDE})
    list(REMOVE_ITEM sources ${CMAKE_SOURCE_DIR}/src/${room}/${excluded})
  endforeach()
  add_library(zqv_${room} STATIC ${sources})
  zqv_room_includes(zqv_${room} ${room} ${ROOM_SEES})
  target_link_libraries(zqv_${room} PUBLIC ${ROOM_LINKS})
endfunction()
