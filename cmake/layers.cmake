# The layers, bottom first, each with the layers below it that it may use. Every layer is a static
# library of its own that sees only its own headers and those of the layers it names here, and
# links them PRIVATE: an include that runs up the layers does not compile.
set(POMVANE_LAYERS base rules store shell ui)
set(POMVANE_USES_base "")
set(POMVANE_USES_rules base)
set(POMVANE_USES_store base)
set(POMVANE_USES_shell base)
set(POMVANE_USES_ui base rules store shell)

# One include folder per layer, holding only that layer's sources under its own name, so that
# "ui/main_window_controller.h" is found only where ui/ is on the include path.
foreach(layer ${POMVANE_LAYERS})
  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/layers/${layer})
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${layer} ${CMAKE_BINARY_DIR}/layers/${layer}/${layer}
       SYMBOLIC)
endforeach()
configure_file(src/base/program_version.h.in ${CMAKE_BINARY_DIR}/generated/base/program_version.h
               @ONLY)

# A layer's sources for one platform: the portable ones (PORTABLE), or those in its win32/ or qt/
# folder. Recursive, so that a new subfolder joins the build rather than being left out silently:
# any folder but win32/ and qt/ holds portable sources.
function(pomvane_layer_sources layer platform out)
  file(GLOB_RECURSE all CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}/src/${layer}
       ${PROJECT_SOURCE_DIR}/src/${layer}/*.cpp)
  set(chosen "")
  foreach(source ${all})
    if(source MATCHES "^(win32|qt)/")
      set(kind ${CMAKE_MATCH_1})
    else()
      set(kind PORTABLE)
    endif()
    if(kind STREQUAL platform)
      list(APPEND chosen ${PROJECT_SOURCE_DIR}/src/${layer}/${source})
    endif()
  endforeach()
  set(${out} ${chosen} PARENT_SCOPE)
endfunction()

# The include folders a layer sees: its own and those of the layers it uses.
function(pomvane_layer_includes layer out)
  set(dirs ${CMAKE_BINARY_DIR}/layers/${layer})
  foreach(used ${POMVANE_USES_${layer}})
    list(APPEND dirs ${CMAKE_BINARY_DIR}/layers/${used})
  endforeach()
  set(${out} ${dirs} ${CMAKE_BINARY_DIR}/generated PARENT_SCOPE)
endfunction()

# pomvane_<layer> (portable) or pomvane_<layer>_<platform>, linked PRIVATE to what it uses.
function(pomvane_layer_library layer platform)
  pomvane_layer_sources(${layer} ${platform} sources)
  pomvane_layer_includes(${layer} dirs)
  if(platform STREQUAL PORTABLE)
    set(target pomvane_${layer})
    set(uses "")
  else()
    set(target pomvane_${layer}_${platform})
    set(uses pomvane_${layer})
    if(NOT sources)
      return()
    endif()
  endif()
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PRIVATE ${dirs})
  foreach(used ${POMVANE_USES_${layer}})
    list(APPEND uses pomvane_${used})
    if(NOT platform STREQUAL PORTABLE AND TARGET pomvane_${used}_${platform})
      list(APPEND uses pomvane_${used}_${platform})
    endif()
  endforeach()
  target_link_libraries(${target} PRIVATE ${uses} ${ARGN})
  set_property(GLOBAL APPEND PROPERTY POMVANE_${platform}_TARGETS ${target})
endfunction()

foreach(layer ${POMVANE_LAYERS})
  pomvane_layer_library(${layer} PORTABLE)
endforeach()

# The portable core as a whole, for what stands above every layer: the entry points, the tests,
# the benchmarks and the fuzz targets see every layer's headers.
get_property(POMVANE_CORE_TARGETS GLOBAL PROPERTY POMVANE_PORTABLE_TARGETS)
add_library(pomvane_core INTERFACE)
target_link_libraries(pomvane_core INTERFACE ${POMVANE_CORE_TARGETS})
target_include_directories(pomvane_core INTERFACE src ${CMAKE_BINARY_DIR}/generated)

# The same for one platform's adapters: pomvane_win32 or pomvane_qt.
function(pomvane_platform_libraries platform)
  foreach(layer ${POMVANE_LAYERS})
    pomvane_layer_library(${layer} ${platform} ${ARGN})
  endforeach()
  get_property(targets GLOBAL PROPERTY POMVANE_${platform}_TARGETS)
  add_library(pomvane_${platform} INTERFACE)
  target_link_libraries(pomvane_${platform} INTERFACE ${targets} pomvane_core ${ARGN})
endfunction()
