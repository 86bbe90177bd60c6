find_package(GTest REQUIRED)
find_package(nlohmann_json 3 REQUIRED)

# Helpers every test program may use: fixtures, day labels, command runs.
file(GLOB VARDEX_TEST_SUPPORT_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/support/*.cpp)
add_library(vardex_test_support INTERFACE)
target_sources(vardex_test_support INTERFACE ${VARDEX_TEST_SUPPORT_SOURCES})
target_include_directories(vardex_test_support INTERFACE ${CMAKE_SOURCE_DIR}/tests)
target_link_libraries(vardex_test_support INTERFACE nlohmann_json::nlohmann_json)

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
