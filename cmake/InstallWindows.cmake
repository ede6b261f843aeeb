# Installing on Windows: qv3nd.exe and its console face qv3nd.com (the C++ runtime is linked
# in) with the licence text, as an NSIS installer (under Program Files, a Start-menu entry, an
# uninstaller that removes all of it) and as a zip, both built by CPack (makensis and zip on the build machine).
install(TARGETS qv3nd qv3nd-console RUNTIME DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright DESTINATION . RENAME copyright.txt)

set(CPACK_GENERATOR NSIS ZIP)
set(CPACK_PACKAGE_NAME qv3nd)
set(CPACK_PACKAGE_VENDOR Corvane)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Corvane connection diagnostics")
set(CPACK_PACKAGE_FILE_NAME qv3nd-${PROJECT_VERSION}-win64)
set(CPACK_PACKAGE_INSTALL_DIRECTORY "Corvane qv3nd")
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY "Corvane qv3nd")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/packaging/copyright)
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_DISPLAY_NAME "Corvane connection diagnostics")
set(CPACK_NSIS_PACKAGE_NAME "Corvane connection diagnostics")
set(CPACK_NSIS_CONTACT "Corvane support <support@corvane.example>")
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
# A 64-bit installer, as the program is: it runs where no 32-bit Windows layer is installed.
set(CPACK_NSIS_DEFINES "Target amd64-unicode")
# The Start-menu entries: the wizard, with the program's icon, working in the user's documents
# folder (where its script and result file go, not under Program Files); and a console in the
# program's folder, where the probe and batch modes are typed.
set(CPACK_NSIS_CREATE_ICONS_EXTRA "
  SetOutPath '$DOCUMENTS'
  CreateShortCut '$SMPROGRAMS\\\\$STARTMENU_FOLDER\\\\Corvane qv3nd.lnk' '$INSTDIR\\\\qv3nd.exe' '' '$INSTDIR\\\\qv3nd.exe' 0 SW_SHOWNORMAL '' 'Corvane connection diagnostics'
  SetOutPath '$INSTDIR'
  CreateShortCut '$SMPROGRAMS\\\\$STARTMENU_FOLDER\\\\Corvane qv3nd console.lnk' '$SYSDIR\\\\cmd.exe' '/k qv3nd -case' '$INSTDIR\\\\qv3nd.exe' 0 SW_SHOWNORMAL '' 'The probe and batch modes of Corvane connection diagnostics'")
set(CPACK_NSIS_DELETE_ICONS_EXTRA "
  Delete '$SMPROGRAMS\\\\$MUI_TEMP\\\\Corvane qv3nd.lnk'
  Delete '$SMPROGRAMS\\\\$MUI_TEMP\\\\Corvane qv3nd console.lnk'")
set(CPACK_STRIP_FILES ON)
set(CPACK_ARCHIVE_COMPONENT_INSTALL OFF)
include(CPack)
