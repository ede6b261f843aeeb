# qv3nd.exe on Windows: a window program (a double click shows no console) with its manifest,
# version information and icon, and qv3nd.com beside it, the console program that cmd and
# PowerShell find first when "qv3nd" is typed (platform/win32/console_launcher.cpp).
set_target_properties(qv3nd PROPERTIES WIN32_EXECUTABLE ON)

# The pictures are rendered from the project's SVG artwork by Debian's rsvg-convert and
# python3-pil (tools/setup.sh installs them).
find_program(QV3_RSVG_CONVERT rsvg-convert REQUIRED)
find_program(QV3_ART_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
set(art_tool ${PROJECT_SOURCE_DIR}/tools/render_windows_art.py)
set(QV3_ICON ${CMAKE_CURRENT_BINARY_DIR}/qv3nd.ico)
add_custom_command(
  OUTPUT ${QV3_ICON}
  COMMAND ${QV3_ART_PYTHON} ${art_tool} icon ${PROJECT_SOURCE_DIR}/ui-qt/icons/qv3nd.svg ${QV3_ICON}
  DEPENDS ${art_tool} ${PROJECT_SOURCE_DIR}/ui-qt/icons/qv3nd.svg
  COMMENT "Rendering the application icon")

set(QV3_FILE_VERSION ${PROJECT_VERSION}.0)
string(REPLACE "." "," QV3_VERSION_COMMAS ${QV3_FILE_VERSION})
set(QV3_MANIFEST ${CMAKE_CURRENT_BINARY_DIR}/qv3nd.exe.manifest)
configure_file(win32/qv3nd.exe.manifest ${QV3_MANIFEST} @ONLY)
configure_file(win32/qv3nd.rc.in ${CMAKE_CURRENT_BINARY_DIR}/qv3nd.rc @ONLY)
target_sources(qv3nd PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/qv3nd.rc)
set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/qv3nd.rc PROPERTIES OBJECT_DEPENDS "${QV3_ICON};${QV3_MANIFEST}")

add_executable(qv3nd-console ${PROJECT_SOURCE_DIR}/platform/win32/console_launcher.cpp)
set_target_properties(qv3nd-console PROPERTIES OUTPUT_NAME qv3nd SUFFIX .com
                      RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
add_dependencies(qv3nd qv3nd-console)
