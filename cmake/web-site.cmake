# The site a browser loads: index.html, zqv.js, zqv.wasm and zqv.data (the
# assets, packed), static files only.
set(ZQV_SITE_DIR ${CMAKE_BINARY_DIR}/site)
file(MAKE_DIRECTORY ${ZQV_SITE_DIR})
set(web_dir ${CMAKE_SOURCE_DIR}/src/platform/web)
set_target_properties(zqv PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${ZQV_SITE_DIR})
target_link_options(zqv PRIVATE -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=0
  "SHELL:--pre-js ${web_dir}/page.js"
  # The tests hush the music to hear an effect alone.
  -sEXPORTED_FUNCTIONS=_main,_Mix_VolumeMusic
  "SHELL:--preload-file ${ZQV_RUN_DIR}/images@/images" "SHELL:--preload-file ${ZQV_RUN_DIR}/font@/font"
  "SHELL:--preload-file ${ZQV_RUN_DIR}/music@/music" "SHELL:--preload-file ${ZQV_RUN_DIR}/sounds@/sounds")
set_property(TARGET zqv APPEND PROPERTY LINK_DEPENDS ${web_dir}/page.js)
add_dependencies(zqv zqv_font)
if(TARGET zqv_copied_assets)
  add_dependencies(zqv zqv_copied_assets)
endif()
add_custom_command(OUTPUT ${ZQV_SITE_DIR}/index.html
  COMMAND ${CMAKE_COMMAND} -E copy ${web_dir}/index.html ${ZQV_SITE_DIR}/index.html
  DEPENDS ${web_dir}/index.html)
add_custom_target(zqv_site ALL DEPENDS zqv ${ZQV_SITE_DIR}/index.html)
