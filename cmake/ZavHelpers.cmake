# add_zav_test(NAME SOURCES <files...> LIBS <targets...>)
# One GoogleTest executable under ctest, run headless with its own
# configuration, cache and working directories (see tests/run_isolated.sh).
function(add_zav_test NAME)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${NAME} ${T_SOURCES})
  target_link_libraries(${NAME} PRIVATE ${T_LIBS} zav_test_main GTest::gtest)
  set_target_properties(${NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  add_test(NAME ${NAME}
           COMMAND ${CMAKE_SOURCE_DIR}/tests/run_isolated.sh $<TARGET_FILE:${NAME}>)
  set_tests_properties(${NAME} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ZAV_RUNTIME_DIR=${ZAV_RUNTIME_DIR};ZAV_SOURCE_DIR=${CMAKE_SOURCE_DIR}"
    TIMEOUT 300)
endfunction()
