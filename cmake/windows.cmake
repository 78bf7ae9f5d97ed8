# Windows lane: the program, its adapters, and their tests (run under Wine by ctest).
enable_language(RC)

# Vista and later; newer functions are looked up at run time.
add_compile_definitions(_WIN32_WINNT=0x0600 WINVER=0x0600 UNICODE _UNICODE NOMINMAX
  WIN32_LEAN_AND_MEAN)
# One self-contained .exe that imports only system DLLs.
add_link_options(-static -static-libgcc -static-libstdc++ $<$<CONFIG:Release>:-s>)

pomvane_platform_libraries(win32 user32 gdi32 shell32 ole32 uuid)

file(GLOB POMVANE_RESOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/ui/win32/*.rc)
# The manifest carries the project's version; windres finds it, like the icon, on the include path.
configure_file(${PROJECT_SOURCE_DIR}/src/ui/win32/pomvane.manifest.in
               ${CMAKE_BINARY_DIR}/generated/pomvane.manifest @ONLY)
add_executable(Pomvane WIN32 ${PROJECT_SOURCE_DIR}/src/app/win32/main.cpp ${POMVANE_RESOURCES})
target_link_libraries(Pomvane PRIVATE pomvane_win32)
# Sections start on page boundaries in the file as in memory, so that Wine maps the program's code
# from the file, shared and paged in as used, rather than reading all of it into private memory.
target_link_options(Pomvane PRIVATE -municode -Wl,--file-alignment,0x1000)
target_include_directories(Pomvane PRIVATE ${PROJECT_SOURCE_DIR}/src/ui/win32
                                           ${CMAKE_BINARY_DIR}/generated)
set_property(SOURCE ${POMVANE_RESOURCES} APPEND PROPERTY OBJECT_DEPENDS
             ${CMAKE_BINARY_DIR}/generated/pomvane.manifest
             ${CMAKE_BINARY_DIR}/generated/base/program_version.h)

# The built program must carry that version in its resource and manifest, and import only
# system DLLs: read from the .exe itself, no Wine needed.
add_test(NAME exe_version_and_imports
         COMMAND python3 ${PROJECT_SOURCE_DIR}/tools/pe-check.py --version ${PROJECT_VERSION}
                 $<TARGET_FILE:Pomvane>)

# Programs the footprint measurements compare with.
file(GLOB benches CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/bench/win32/*.cpp)
foreach(bench ${benches})
  get_filename_component(name ${bench} NAME_WE)
  add_executable(${name} WIN32 ${bench})
  target_link_options(${name} PRIVATE -municode)
endforeach()

# GoogleTest from the sources Debian ships, built with the cross compiler. A native Windows
# build without them makes the program only.
set(POMVANE_GTEST_SOURCES /usr/src/googletest CACHE PATH "GoogleTest sources for the Windows tests")
if(NOT EXISTS ${POMVANE_GTEST_SOURCES}/CMakeLists.txt)
  return()
endif()
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${POMVANE_GTEST_SOURCES} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

# One executable per group, registered once: every Wine start costs seconds.
function(pomvane_wine_test name)
  cmake_parse_arguments(ARG "SERIAL" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} gtest_main gmock)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE POMVANE_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data")
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES TIMEOUT 600)
  if(ARG_SERIAL)
    set_tests_properties(${name} PROPERTIES RUN_SERIAL TRUE)
  endif()
endfunction()

# The portable core's tests, built for Windows too: the same logic over a different C++ runtime.
list(TRANSFORM POMVANE_LAYERS REPLACE "(.+)" "${PROJECT_SOURCE_DIR}/tests/\\1/*.cpp" OUTPUT_VARIABLE core_test_globs)
file(GLOB core_tests CONFIGURE_DEPENDS ${core_test_globs})
pomvane_wine_test(core_tests SOURCES ${core_tests} LIBS pomvane_core)

# Adapter tests against the real Windows services, one executable per subsystem.
foreach(subsystem ${POMVANE_LAYERS})
  file(GLOB tests CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${subsystem}/win32/*.cpp)
  if(tests)
    pomvane_wine_test(${subsystem}_win32_tests SERIAL SOURCES ${tests} LIBS pomvane_win32)
  endif()
endforeach()

add_subdirectory(${PROJECT_SOURCE_DIR}/tests/e2e ${CMAKE_BINARY_DIR}/e2e)
