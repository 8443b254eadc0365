# Every test is registered through these two, once: each carries its label
# and runs headless on SDL's dummy drivers (an ENVIRONMENT entry of the same
# name replaces a default), from WORKING_DIRECTORY if given.
set(ZQV_TEST_DRIVERS SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy)

function(zqv_test_environment out)
  set(env ${ARGN})
  foreach(default ${ZQV_TEST_DRIVERS})
    string(REGEX REPLACE "=.*" "=" name ${default})
    set(given FALSE)
    foreach(entry ${ARGN})
      string(FIND "${entry}" "${name}" at)
      if(at EQUAL 0)
        set(given TRUE)
      endif()
    endforeach()
    if(NOT given)
      list(PREPEND env ${default})
    endif()
  endforeach()
  set(${out} "${env}" PARENT_SCOPE)
endfunction()

# A GoogleTest executable's tests, one ctest test each.
#   zqv_gtests(target LABEL label [WORKING_DIRECTORY dir] [TIMEOUT s]
#              [DISCOVERY_MODE POST_BUILD|PRE_TEST] [ENVIRONMENT entries...])
# gtest_discover_tests keeps only the first entry of a list property, so the
# environment is set by a script of its own once the tests are listed.
function(zqv_gtests target)
  cmake_parse_arguments(T "" "LABEL;WORKING_DIRECTORY;TIMEOUT;DISCOVERY_MODE" "ENVIRONMENT" ${ARGN})
  if(NOT T_LABEL)
    message(FATAL_ERROR "zqv_gtests(${target}): a LABEL is needed")
  endif()
  set(options TEST_LIST ${target}_TESTS)
  if(T_WORKING_DIRECTORY)
    list(APPEND options WORKING_DIRECTORY ${T_WORKING_DIRECTORY})
  endif()
  if(T_DISCOVERY_MODE)
    list(APPEND options DISCOVERY_MODE ${T_DISCOVERY_MODE})
  endif()
  set(properties LABELS ${T_LABEL})
  if(T_TIMEOUT)
    list(APPEND properties TIMEOUT ${T_TIMEOUT})
  endif()
  gtest_discover_tests(${target} ${options} PROPERTIES ${properties})
  zqv_test_environment(env ${T_ENVIRONMENT})
  set(script ${CMAKE_CURRENT_BINARY_DIR}/${target}_environment.cmake)
  file(WRITE ${script}
    "if(${target}_TESTS)\n"
    "  set_tests_properties(\${${target}_TESTS} PROPERTIES ENVIRONMENT [==[${env}]==])\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${script})
endfunction()

# One command as one ctest test.
#   zqv_test(NAME name COMMAND command... LABEL label [WORKING_DIRECTORY dir]
#            [TIMEOUT s] [SKIP_RETURN_CODE n] [ENVIRONMENT entries...])
function(zqv_test)
  cmake_parse_arguments(T "" "NAME;LABEL;WORKING_DIRECTORY;TIMEOUT;SKIP_RETURN_CODE" "COMMAND;ENVIRONMENT" ${ARGN})
  if(NOT T_NAME OR NOT T_LABEL OR NOT T_COMMAND)
    message(FATAL_ERROR "zqv_test: NAME, COMMAND and LABEL are needed")
  endif()
  set(where)
  if(T_WORKING_DIRECTORY)
    set(where WORKING_DIRECTORY ${T_WORKING_DIRECTORY})
  endif()
  add_test(NAME ${T_NAME} COMMAND ${T_COMMAND} ${where})
  zqv_test_environment(env ${T_ENVIRONMENT})
  set(more)
  if(T_TIMEOUT)
    list(APPEND more TIMEOUT ${T_TIMEOUT})
  endif()
  if(DEFINED T_SKIP_RETURN_CODE)
    list(APPEND more SKIP_RETURN_CODE ${T_SKIP_RETURN_CODE})
  endif()
  set_tests_properties(${T_NAME} PROPERTIES LABELS ${T_LABEL} ENVIRONMENT "${env}" ${more})
endfunction()
