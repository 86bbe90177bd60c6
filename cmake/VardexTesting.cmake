find_package(GTest REQUIRED)

# vardex_add_test(NAME source... [LIBS lib...] [ENV var=value...])
function(vardex_add_test name)
  cmake_parse_arguments(ARG "" "" "LIBS;ENV" ${ARGN})
  add_executable(${name} ${ARG_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    VARDEX_TEST_DATA="${CMAKE_SOURCE_DIR}/tests/data"
    VARDEX_BINARY="$<TARGET_FILE:vardex>")
  add_test(NAME ${name} COMMAND ${name})
  if(ARG_ENV)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${ARG_ENV}")
  endif()
endfunction()
