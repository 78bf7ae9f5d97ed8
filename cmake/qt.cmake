# The Linux program: a Qt 6 front end over the same core, from the qt/ folders beside win32/.
set(CMAKE_AUTORCC ON)

pomvane_platform_libraries(qt Qt6::Widgets)
# The clipboard asks the X server itself whether anyone copied since its read (XFixes), on a
# connection of its own beside Qt's.
find_package(PkgConfig REQUIRED)
pkg_check_modules(XCB REQUIRED IMPORTED_TARGET xcb xcb-xfixes)
target_link_libraries(pomvane_rules_qt PRIVATE PkgConfig::XCB)

# The icons go into the program itself: compiled into the static library, nothing referred to
# their registration, so the linker dropped it and the program had no icon.
add_executable(pomvane src/app/qt/main.cpp src/ui/qt/pomvane.qrc)
target_link_libraries(pomvane PRIVATE pomvane_qt)

# --version and --help answer before Qt starts: no display, exit status 0, and the version is
# the project's, the same the Windows lane checks in the .exe's resource and manifest.
add_test(NAME pomvane_version_and_help
         COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
                 ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:pomvane> -DVERSION=${PROJECT_VERSION}
                 -P ${PROJECT_SOURCE_DIR}/cmake/check_version.cmake)

# Offscreen widget tests and the adapters' tests, in one executable with its own main.
list(TRANSFORM POMVANE_LAYERS REPLACE "(.+)" "${PROJECT_SOURCE_DIR}/tests/\\1/qt/*.cpp"
     OUTPUT_VARIABLE qt_test_globs)
file(GLOB POMVANE_QT_TESTS CONFIGURE_DEPENDS ${qt_test_globs})
find_package(Qt6 COMPONENTS Test REQUIRED)
# With the program's icons, so the tests see the pictures the program shows.
add_executable(qt_tests ${POMVANE_QT_TESTS} src/ui/qt/pomvane.qrc)
target_link_libraries(qt_tests PRIVATE pomvane_qt Qt6::Test GTest::gtest)
target_include_directories(qt_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests)
target_compile_definitions(qt_tests PRIVATE POMVANE_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data")
gtest_discover_tests(qt_tests DISCOVERY_TIMEOUT 60
  PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")

# The adapters on a real X server: the executable starts its own Xvfb, once for all its tests.
file(GLOB POMVANE_QT_X11_TESTS CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/rules/qt/x11/*.cpp)
add_executable(qt_x11_tests ${POMVANE_QT_X11_TESTS})
target_link_libraries(qt_x11_tests PRIVATE pomvane_qt PkgConfig::XCB GTest::gtest)
target_include_directories(qt_x11_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests)
add_test(NAME qt_x11_tests COMMAND qt_x11_tests)
set_tests_properties(qt_x11_tests PROPERTIES TIMEOUT 120)

# End-to-end: the real program on a private X server with a notification area (Xvfb + icewm).
# The tests choose tray-menu items by command, at the places the program's own layout gives.
add_executable(pomvane_menu_places ${PROJECT_SOURCE_DIR}/tests/e2e/menu_places.cpp)
target_link_libraries(pomvane_menu_places PRIVATE pomvane_core)
add_test(NAME e2e_native COMMAND python3 ${PROJECT_SOURCE_DIR}/tests/e2e/test_native.py -v)
set_tests_properties(e2e_native PROPERTIES RUN_SERIAL TRUE TIMEOUT 300
  ENVIRONMENT "POMVANE_BIN=$<TARGET_FILE:pomvane>;POMVANE_MENU_PLACES=$<TARGET_FILE:pomvane_menu_places>")

# `make install`: into ~/.local unless told otherwise, so no root is needed; the Makefile points
# the data files at $XDG_DATA_HOME. The package installs the same files under /usr (tools/dist.sh).
# The autostart entry is installed only when asked for (-DPOMVANE_AUTOSTART=ON).
if(CMAKE_INSTALL_PREFIX_INITIALIZED_TO_DEFAULT)
  set(CMAKE_INSTALL_PREFIX "$ENV{HOME}/.local" CACHE PATH "Install prefix" FORCE)
endif()
option(POMVANE_AUTOSTART "Install an autostart entry for the desktop session" OFF)
include(GNUInstallDirs)
install(TARGETS pomvane RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/share/pomvane.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/share/pomvane.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# Only sizes the hicolor theme has folders for: a theme never looks in 20x20, so the 20 pixel
# drawing is installed as 22x22 with a clear pixel around it (tools/make-icon.py).
foreach(size 16 22 24 32 48 256)
  install(FILES ${PROJECT_SOURCE_DIR}/src/ui/qt/icons/${size}x${size}/apps/pomvane.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
if(POMVANE_AUTOSTART)
  # The session starts programs from the user's autostart folder, beside the configuration.
  if(DEFINED ENV{XDG_CONFIG_HOME})
    set(autostart_dir "$ENV{XDG_CONFIG_HOME}/autostart")
  else()
    set(autostart_dir "$ENV{HOME}/.config/autostart")
  endif()
  install(FILES ${PROJECT_SOURCE_DIR}/share/pomvane-autostart.desktop DESTINATION ${autostart_dir}
          RENAME pomvane.desktop)
endif()

# A minimal Qt tray program, the baseline for the Linux program's idle footprint.
add_executable(minimal_tray bench/qt/minimal_tray.cpp src/ui/qt/pomvane.qrc)
target_link_libraries(minimal_tray PRIVATE Qt6::Widgets)

# The rule file benchmark loads and saves real files through the Linux program's file system.
target_link_libraries(bench_rule_file PRIVATE pomvane_qt)
