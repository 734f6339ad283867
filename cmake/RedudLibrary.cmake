# redud_library(<target> [DEPS <libs>...])
# One static library per source folder; every .cpp of the folder belongs to it.
function(redud_library target)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(${target} STATIC ${sources})
  set_target_properties(${target} PROPERTIES LINKER_LANGUAGE CXX)
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  if(REDUD_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 16)
  endif()
endfunction()

# The longest a test binary may run before CTest stops it and reports it failed: a wait that never
# ends (a reply that never comes, a worker that never finishes) fails the run instead of holding it.
# Generous for a sanitizer build on a loaded machine; a binary that needs longer names its own.
set(REDUD_TEST_TIMEOUT 1200)

# redud_test(<name> LIBS <libs>... [TIMEOUT <seconds>]): one GoogleTest binary per library folder,
# one CTest entry, stopped after REDUD_TEST_TIMEOUT seconds unless it gives its own bound.
function(redud_test name)
  cmake_parse_arguments(ARG "" "TIMEOUT" "LIBS" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT ${REDUD_TEST_TIMEOUT})
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  string(REPLACE "/" "_" exe "test_${name}")
  add_executable(${exe} ${sources})
  # Every binary joins Qt's global pool before it exits; compiled once for all of them.
  if(NOT TARGET redud_test_pool_quiet)
    add_library(redud_test_pool_quiet OBJECT ${PROJECT_SOURCE_DIR}/tests/support/pool_quiet_at_exit.cpp)
    target_link_libraries(redud_test_pool_quiet PRIVATE Qt6::Core GTest::gtest)
  endif()
  target_link_libraries(${exe} PRIVATE ${ARG_LIBS} redud_test_pool_quiet GTest::gtest GTest::gtest_main GTest::gmock)
  # The sanitizer tree's tests are built unoptimised: the code under test keeps its optimisation, and the
  # test bodies, large and run once, compiled at twice the cost for no gain.
  if(REDUD_SANITIZE)
    target_compile_options(${exe} PRIVATE -O0)
  endif()
  if(REDUD_UNITY)
    set_target_properties(${exe} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 16)
  endif()
  add_test(NAME ${name} COMMAND ${exe})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT ${ARG_TIMEOUT})
endfunction()
