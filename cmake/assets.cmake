# The asset table's rows (src/assets/asset_table.cpp, one a line), read once
# for everything the build and the tests need of them:
#   ZQV_ASSET_PATHS       every asset's path under the run directory, in order
#   ZQV_GENERATED_ASSETS  those the generator makes (all but the font)
#   ZQV_FONT_ASSET        the font's path
#   ZQV_ASSET_FOLDERS     the run directory's asset folders
set(ZQV_ASSET_TABLE ${CMAKE_SOURCE_DIR}/src/assets/asset_table.cpp)
set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ZQV_ASSET_TABLE})
file(STRINGS ${ZQV_ASSET_TABLE} rows REGEX "^ *{\"[^\"]+\", [a-z]+Asset,")
set(ZQV_ASSET_PATHS)
set(ZQV_GENERATED_ASSETS)
set(ZQV_ASSET_FOLDERS)
foreach(row ${rows})
  string(REGEX MATCH "{\"([^\"]+)\", ([a-z]+)Asset," _ "${row}")
  set(path ${CMAKE_MATCH_1})
  list(APPEND ZQV_ASSET_PATHS ${path})
  if(CMAKE_MATCH_2 STREQUAL "font")
    set(ZQV_FONT_ASSET ${path})
  else()
    list(APPEND ZQV_GENERATED_ASSETS ${path})
  endif()
  get_filename_component(folder ${path} DIRECTORY)
  list(APPEND ZQV_ASSET_FOLDERS ${folder})
endforeach()
list(REMOVE_DUPLICATES ZQV_ASSET_FOLDERS)
if(NOT ZQV_ASSET_PATHS OR NOT ZQV_FONT_ASSET)
  message(FATAL_ERROR "no asset rows, or no font, read from ${ZQV_ASSET_TABLE}")
endif()
