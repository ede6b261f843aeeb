# Installing: the program in bin/, the wizard module beside its other libraries, the desktop
# entry, icons and AppStream metainfo of the wizard, the man page and the Debian package's
# documents; and a Debian package of all of it built by CPack.
include(GNUInstallDirs)

set(QV3_APP_ID example.corvane.qv3nd)
set(QV3_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)
set(QV3_GENERATED_DIR ${PROJECT_BINARY_DIR}/packaging)

install(TARGETS qv3nd RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

if(TARGET qv3nd-wizard)
  install(TARGETS qv3nd-wizard LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/qv3nd)
  install(FILES ${QV3_PACKAGING_DIR}/${QV3_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  configure_file(${QV3_PACKAGING_DIR}/${QV3_APP_ID}.metainfo.xml.in ${QV3_GENERATED_DIR}/${QV3_APP_ID}.metainfo.xml
                 @ONLY)
  install(FILES ${QV3_GENERATED_DIR}/${QV3_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  install(FILES ${PROJECT_SOURCE_DIR}/ui-qt/icons/qv3nd.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
  install(FILES ${PROJECT_SOURCE_DIR}/ui-qt/icons/qv3nd-32.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps RENAME qv3nd.png)
endif()

# Debian wants manual pages and change logs compressed, reproducibly (no name or time stamp).
function(qv3_gzip_file source target)
  add_custom_command(OUTPUT ${target}
                     COMMAND gzip -9 -n -c ${source} > ${target}
                     DEPENDS ${source}
                     VERBATIM)
endfunction()
configure_file(${QV3_PACKAGING_DIR}/qv3nd.1.in ${QV3_GENERATED_DIR}/qv3nd.1 @ONLY)
configure_file(${QV3_PACKAGING_DIR}/changelog.in ${QV3_GENERATED_DIR}/changelog @ONLY)
qv3_gzip_file(${QV3_GENERATED_DIR}/qv3nd.1 ${QV3_GENERATED_DIR}/qv3nd.1.gz)
qv3_gzip_file(${QV3_GENERATED_DIR}/changelog ${QV3_GENERATED_DIR}/changelog.gz)
add_custom_target(qv3_packaging_documents ALL DEPENDS ${QV3_GENERATED_DIR}/qv3nd.1.gz
                                                      ${QV3_GENERATED_DIR}/changelog.gz)
install(FILES ${QV3_GENERATED_DIR}/qv3nd.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${QV3_PACKAGING_DIR}/copyright ${QV3_GENERATED_DIR}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME qv3nd)
set(CPACK_PACKAGE_VENDOR Corvane)
set(CPACK_PACKAGE_CONTACT "Corvane support <support@corvane.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Corvane connection diagnostics")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Runs a scripted series of connectivity tests against the Corvane mail service:
name lookups, ping, route traces, SMTP, POP3, IMAP and HTTP dialogues, and
throughput measurements. The transcript is saved as a result file, a complete
mail message, and mailed to Corvane's support. A wizard on the desktop, a batch
mode for terminals, and a probe mode for single tests.")
set(CPACK_DEBIAN_PACKAGE_SECTION net)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://www.corvane.example/)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The libraries the program and the wizard module link, found by dpkg-shlibdeps; the
# console tools the test script runs, named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "bind9-dnsutils, iputils-ping, traceroute, iproute2")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
