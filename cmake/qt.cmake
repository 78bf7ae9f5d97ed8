# The Linux program: a Qt 6 front end over the same core, from the qt/ folders beside win32/.
set(CMAKE_AUTORCC ON)

list(TRANSFORM POMVANE_LAYERS REPLACE "(.+)" "src/\\1/qt/*.cpp" OUTPUT_VARIABLE qt_globs)
file(GLOB POMVANE_QT_SOURCES CONFIGURE_DEPENDS ${qt_globs})
list(FILTER POMVANE_QT_SOURCES EXCLUDE REGEX "/shell/qt/main\\.cpp$")
add_library(pomvane_qt STATIC ${POMVANE_QT_SOURCES} src/ui/qt/pomvane.qrc)
target_link_libraries(pomvane_qt PUBLIC pomvane_core Qt6::Widgets)

add_executable(pomvane src/shell/qt/main.cpp)
target_link_libraries(pomvane PRIVATE pomvane_qt)
