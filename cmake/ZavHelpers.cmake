# add_zav_test(NAME [BOTH_LOCALES] SOURCES <files...> LIBS <targets...>)
# One GoogleTest executable under ctest, run headless with its own
# configuration, cache and working directories (see tests/run_isolated.sh),
# in the C.UTF-8 locale. BOTH_LOCALES runs it a second time, as NAME_nl,
# in the Dutch locale nl_NL.UTF-8 that the tests build for themselves
# (ZAV_TEST_LOCALE_DIR), where the C library writes a decimal comma.
function(add_zav_test NAME)
  cmake_parse_arguments(T "BOTH_LOCALES" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${NAME} ${T_SOURCES})
  target_link_libraries(${NAME} PRIVATE ${T_LIBS} zav_test_main GTest::gtest)
  set_target_properties(${NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  set(environment
      "QT_QPA_PLATFORM=offscreen;ZAV_RUNTIME_DIR=${ZAV_RUNTIME_DIR};ZAV_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
  # A sanitized build's runtime options (none in other builds).
  list(APPEND environment ${ZAV_SANITIZER_TEST_ENV})
  add_test(NAME ${NAME}
           COMMAND ${CMAKE_SOURCE_DIR}/tests/run_isolated.sh $<TARGET_FILE:${NAME}>)
  set_tests_properties(${NAME} PROPERTIES ENVIRONMENT "${environment}" TIMEOUT 300)
  if(T_BOTH_LOCALES)
    add_test(NAME ${NAME}_nl
             COMMAND ${CMAKE_SOURCE_DIR}/tests/run_isolated.sh $<TARGET_FILE:${NAME}>)
    set_tests_properties(${NAME}_nl PROPERTIES
      ENVIRONMENT "${environment};ZAV_TEST_LOCALE=nl_NL.UTF-8;LOCPATH=${ZAV_TEST_LOCALE_DIR}"
      TIMEOUT 300)
  endif()
endfunction()
