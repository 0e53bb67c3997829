# What `cmake --install` puts where, and the Debian package made from it by CPack.
include(GNUInstallDirs)
include(cmake/Package.cmake)

install(TARGETS Tarvoni RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS tarvoni-wayland LIBRARY DESTINATION ${TARVONI_MODULE_DIR})
# The menu entry's action that opens ~/Tarvoni.txt, made from the sample below when missing.
install(PROGRAMS resources/tarvoni-edit-sentences DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES resources/tarvoni.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# What software centres list the program by; it names the desktop entry above.
install(FILES resources/io.github.tarvoni.Tarvoni.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size IN LISTS TARVONI_ICON_SIZES)
  install(FILES ${CMAKE_BINARY_DIR}/icons/${size}x${size}/tarvoni.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES resources/tarvoni.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES examples/Tarvoni.txt ${TARVONI_COPYRIGHT} ${TARVONI_CHANGELOG}
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tarvoni)
install(FILES ${TARVONI_MANUAL} ${TARVONI_EDIT_MANUAL} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

include(cmake/PackageInfo.cmake)
set(CPACK_PACKAGE_INSTALL_DIRECTORY /usr)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Not found by shlibdeps: the face that stands in for the layouts' font, and GIO, which the
# program loads at run time for the desktop's Do Not Disturb switch.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2, libglib2.0-0")
# xdg-utils: the menu entry's action opens the sentences with xdg-open.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, xdg-utils")
include(CPack)
