# Native lane: the core's unit tests and the benchmarks, and the Linux program when Qt 6 is there.
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
include(GoogleTest)

foreach(subsystem ${POMVANE_LAYERS})
  file(GLOB tests CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${subsystem}/*.cpp)
  if(tests)
    add_executable(${subsystem}_tests ${tests})
    target_link_libraries(${subsystem}_tests PRIVATE pomvane_core GTest::gtest_main GTest::gmock)
    target_include_directories(${subsystem}_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    target_compile_definitions(${subsystem}_tests PRIVATE
      POMVANE_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data")
    gtest_discover_tests(${subsystem}_tests DISCOVERY_TIMEOUT 60)
  endif()
endforeach()

file(GLOB benches CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/bench/*.cpp)
foreach(bench ${benches})
  get_filename_component(name ${bench} NAME_WE)
  add_executable(${name} ${bench})
  target_link_libraries(${name} PRIVATE pomvane_core benchmark::benchmark_main)
endforeach()

find_package(Qt6 COMPONENTS Widgets QUIET)
if(Qt6Widgets_FOUND)
  include(cmake/qt.cmake)
else()
  message(STATUS "Qt 6 Widgets not found: the Linux program is not built")
endif()

# CHANGES.md, the project's version and README.md's download section agree, so that a commit
# that would stop `make dist` fails here first.
add_test(NAME release_texts COMMAND python3 ${PROJECT_SOURCE_DIR}/tools/release-check.py
                                    ${PROJECT_SOURCE_DIR})
