# The site a browser loads: index.html, zqv.js, zqv.wasm and zqv.data (the
# assets, packed), static files only.
set(ZQV_SITE_DIR ${CMAKE_BINARY_DIR}/site)
file(MAKE_DIRECTORY ${ZQV_SITE_DIR})
set(web_dir ${CMAKE_SOURCE_DIR}/src/platform/web)
set_target_properties(zqv PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${ZQV_SITE_DIR})
target_link_options(zqv PRIVATE -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=0
  "SHELL:--pre-js ${web_dir}/page.js"
  # The tests hush the music to hear an effect alone.
  -sEXPORTED_FUNCTIONS=_main,_Mix_VolumeMusic)
# Every asset folder of the table, packed into zqv.data.
foreach(folder ${ZQV_ASSET_FOLDERS})
  target_link_options(zqv PRIVATE "SHELL:--preload-file ${ZQV_RUN_DIR}/${folder}@/${folder}")
endforeach()
set_property(TARGET zqv APPEND PROPERTY LINK_DEPENDS ${web_dir}/page.js)
add_dependencies(zqv zqv_font)
if(TARGET zqv_copied_assets)
  add_dependencies(zqv zqv_copied_assets)
endif()
# index.html and sw.js carry the sizes and sums of the files beside them.
add_custom_command(OUTPUT ${ZQV_SITE_DIR}/index.html ${ZQV_SITE_DIR}/sw.js
  COMMAND ${CMAKE_COMMAND} -DSITE=${ZQV_SITE_DIR} -DSOURCE=${web_dir} -P ${CMAKE_SOURCE_DIR}/cmake/web-stamp.cmake
  DEPENDS zqv ${web_dir}/index.html ${web_dir}/sw.js ${CMAKE_SOURCE_DIR}/cmake/web-stamp.cmake)
# The web manifest and the game's icons, from the native build.
set(site_extras ${ZQV_SITE_DIR}/manifest.webmanifest)
add_custom_command(OUTPUT ${ZQV_SITE_DIR}/manifest.webmanifest
  COMMAND ${CMAKE_COMMAND} -E copy ${web_dir}/manifest.webmanifest ${ZQV_SITE_DIR}/manifest.webmanifest
  DEPENDS ${web_dir}/manifest.webmanifest)
foreach(size 64 128 256)
  set(icon ${ZQV_ASSETS_FROM}/icons/${size}x${size}/apps/zqv.png)
  add_custom_command(OUTPUT ${ZQV_SITE_DIR}/icon-${size}.png
    COMMAND ${CMAKE_COMMAND} -E copy ${icon} ${ZQV_SITE_DIR}/icon-${size}.png
    DEPENDS ${icon})
  list(APPEND site_extras ${ZQV_SITE_DIR}/icon-${size}.png)
endforeach()
add_custom_target(zqv_site ALL DEPENDS zqv ${ZQV_SITE_DIR}/index.html ${site_extras})
