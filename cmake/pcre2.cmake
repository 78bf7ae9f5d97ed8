# PCRE2's 16-bit library for the rules' patterns, the same release on both programs: Debian's
# libpcre2-dev on Linux (the fuzz lane too); for Windows, the static library tools/pcre2-mingw.sh
# builds from Debian's source package, so the .exe still imports only system DLLs.
if(WIN32)
  set(POMVANE_PCRE2_MINGW ${PROJECT_SOURCE_DIR}/build/pcre2-mingw
      CACHE PATH "PCRE2 built for MinGW-w64 by tools/pcre2-mingw.sh")
  if(NOT EXISTS ${POMVANE_PCRE2_MINGW}/lib/libpcre2-16.a)
    message(FATAL_ERROR "No PCRE2 for MinGW-w64 in ${POMVANE_PCRE2_MINGW}: run tools/bootstrap.sh")
  endif()
  add_library(pomvane_pcre2_16 STATIC IMPORTED)
  set_target_properties(pomvane_pcre2_16 PROPERTIES
    IMPORTED_LOCATION ${POMVANE_PCRE2_MINGW}/lib/libpcre2-16.a
    INTERFACE_INCLUDE_DIRECTORIES ${POMVANE_PCRE2_MINGW}/include
    INTERFACE_COMPILE_DEFINITIONS PCRE2_STATIC)
else()
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(PCRE2_16 REQUIRED IMPORTED_TARGET libpcre2-16)
  add_library(pomvane_pcre2_16 INTERFACE)
  target_link_libraries(pomvane_pcre2_16 INTERFACE PkgConfig::PCRE2_16)
endif()
target_link_libraries(pomvane_rules PRIVATE pomvane_pcre2_16)
