# What `cmake --install` puts into the install folder on Windows: Tarvoni.exe with the Qt DLLs and
# plugins that windeployqt gathers beside it, Qt's Hungarian dialog texts, and the example file.
# Qt's installer keeps windeployqt in bin, vcpkg in tools/Qt6/bin.
find_program(WINDEPLOYQT windeployqt REQUIRED
  HINTS "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS}" "${QT6_INSTALL_PREFIX}/tools/Qt6/bin")

install(TARGETS Tarvoni RUNTIME DESTINATION .)
install(FILES resources/qt.conf examples/Tarvoni.txt DESTINATION .)
install(FILES "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_TRANSLATIONS}/qtbase_hu.qm"
  DESTINATION translations)
# windeployqt would merge every module's texts into qt_hu.qm; the program loads qtbase_hu.qm.
install(CODE "execute_process(COMMAND \"${WINDEPLOYQT}\" --no-translations
  \"\${CMAKE_INSTALL_PREFIX}/Tarvoni.exe\" COMMAND_ERROR_IS_FATAL ANY)")
