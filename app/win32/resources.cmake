# qv3nd.exe on Windows: a window program (a double click shows no console) with the wizard's
# dialogs and pictures (ui-win32/), its manifest and version information, and qv3nd.com
# beside it, the console program that cmd and PowerShell find first when "qv3nd" is typed
# (platform/win32/console_launcher.cpp).
set_target_properties(qv3nd PROPERTIES WIN32_EXECUTABLE ON)
target_link_libraries(qv3nd PRIVATE qv3_ui_win32 qv3_ui_win32_pictures)
target_compile_definitions(qv3nd PRIVATE QV3_WIZARD_WIN32)

set(QV3_FILE_VERSION ${PROJECT_VERSION}.0)
string(REPLACE "." "," QV3_VERSION_COMMAS ${QV3_FILE_VERSION})
set(QV3_MANIFEST ${CMAKE_CURRENT_BINARY_DIR}/qv3nd.exe.manifest)
configure_file(win32/qv3nd.exe.manifest ${QV3_MANIFEST} @ONLY)
configure_file(win32/qv3nd.rc.in ${CMAKE_CURRENT_BINARY_DIR}/qv3nd.rc @ONLY)
target_sources(qv3nd PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/qv3nd.rc)
set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/qv3nd.rc PROPERTIES OBJECT_DEPENDS ${QV3_MANIFEST})

add_executable(qv3nd-console ${PROJECT_SOURCE_DIR}/platform/win32/console_launcher.cpp)
set_target_properties(qv3nd-console PROPERTIES OUTPUT_NAME qv3nd SUFFIX .com
                      RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
add_dependencies(qv3nd qv3nd-console)
