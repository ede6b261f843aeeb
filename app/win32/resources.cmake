# qv3nd.exe on Windows: a window program (a double click shows no console) with the wizard's
# dialogs, pictures and manifest (ui-win32/), its version information, and qv3nd.com
# beside it, the console program that cmd and PowerShell find first when "qv3nd" is typed
# (platform/win32/console_launcher.cpp).
set_target_properties(qv3nd PROPERTIES WIN32_EXECUTABLE ON)
target_link_libraries(qv3nd PRIVATE qv3_ui_win32 qv3_ui_win32_resources)
target_compile_definitions(qv3nd PRIVATE QV3_WIZARD_WIN32)

string(REPLACE "." "," QV3_VERSION_COMMAS ${QV3_FILE_VERSION})
configure_file(win32/qv3nd.rc.in ${CMAKE_CURRENT_BINARY_DIR}/qv3nd.rc @ONLY)
target_sources(qv3nd PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/qv3nd.rc)

add_executable(qv3nd-console ${PROJECT_SOURCE_DIR}/platform/win32/console_launcher.cpp)
set_target_properties(qv3nd-console PROPERTIES OUTPUT_NAME qv3nd SUFFIX .com
                      RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
add_dependencies(qv3nd qv3nd-console)
