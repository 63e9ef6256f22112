# add_zav_test(NAME [BOTH_LOCALES] [LATIN1_TESTS <filter>] SOURCES <files...>
#              LIBS <targets...>)
# One GoogleTest executable under ctest, run headless with its own
# configuration, cache and working directories (see tests/run_isolated.sh),
# in the C.UTF-8 locale. BOTH_LOCALES runs it a second time, as NAME_nl,
# in the Dutch locale nl_NL.UTF-8 that the tests build for themselves
# (ZAV_TEST_LOCALE_DIR), where the C library writes a decimal comma.
# LATIN1_TESTS runs the tests that the GoogleTest filter names once more,
# as NAME_latin1, in nl_NL.ISO-8859-1, whose code set is not UTF-8.
function(add_zav_test NAME)
  cmake_parse_arguments(T "BOTH_LOCALES" "LATIN1_TESTS" "SOURCES;LIBS" ${ARGN})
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
  if(T_LATIN1_TESTS)
    add_test(NAME ${NAME}_latin1
             COMMAND ${CMAKE_SOURCE_DIR}/tests/run_isolated.sh $<TARGET_FILE:${NAME}>
                     --gtest_filter=${T_LATIN1_TESTS})
    set_tests_properties(${NAME}_latin1 PROPERTIES
      ENVIRONMENT "${environment};ZAV_TEST_LOCALE=nl_NL.ISO-8859-1;LOCPATH=${ZAV_TEST_LOCALE_DIR}"
      TIMEOUT 300)
  endif()
endfunction()
