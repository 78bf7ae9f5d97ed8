# Fuzz lane: the core instrumented for libFuzzer with AddressSanitizer and UndefinedBehaviorSanitizer,
# and one fuzz target per fuzz/*_fuzz.cpp. Needs clang; the normal presets never come here.
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "The fuzz preset needs clang (libFuzzer), not ${CMAKE_CXX_COMPILER_ID}")
endif()

# Undefined behaviour stops the run like a crash, so libFuzzer keeps the input that caused it.
set(sanitizers -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
foreach(target ${POMVANE_CORE_TARGETS})
  target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link ${sanitizers})
endforeach()

file(GLOB targets CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/fuzz/*_fuzz.cpp)
foreach(source ${targets})
  get_filename_component(name ${source} NAME_WE)
  string(REGEX REPLACE "_fuzz$" "" name ${name})
  add_executable(fuzz_${name} ${source})
  target_link_libraries(fuzz_${name} PRIVATE pomvane_core)
  target_include_directories(fuzz_${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests
                                                  ${PROJECT_SOURCE_DIR}/fuzz)
  target_compile_options(fuzz_${name} PRIVATE -fsanitize=fuzzer ${sanitizers})
  target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer ${sanitizers})
endforeach()
