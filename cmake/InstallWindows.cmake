# What `cmake --install` puts into the install folder on Windows: Tarvoni.exe, Qt's Hungarian
# dialog texts, qt.conf and the sample file; with a shared Qt also the Qt DLLs and plugins that
# windeployqt gathers beside the program. A static Qt is linked into Tarvoni.exe whole.
get_target_property(TARVONI_QT_LINKAGE Qt6::Core TYPE)
# A Qt built without its translations (as the cross-built one) can take them from another Qt of
# the same version: the .qm files are the same on every system.
set(TARVONI_QT_TRANSLATIONS "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_TRANSLATIONS}"
  CACHE PATH "The folder that holds Qt's qtbase_hu.qm")

install(TARGETS Tarvoni RUNTIME DESTINATION .)
install(FILES resources/qt.conf examples/Tarvoni.txt DESTINATION .)
install(FILES "${TARVONI_QT_TRANSLATIONS}/qtbase_hu.qm" DESTINATION translations)
if(NOT TARVONI_QT_LINKAGE STREQUAL "STATIC_LIBRARY")
  # Qt's installer keeps windeployqt in bin, vcpkg in tools/Qt6/bin.
  find_program(WINDEPLOYQT windeployqt REQUIRED
    HINTS "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS}" "${QT6_INSTALL_PREFIX}/tools/Qt6/bin")
  # windeployqt would merge every module's texts into qt_hu.qm; the program loads qtbase_hu.qm.
  install(CODE "execute_process(COMMAND \"${WINDEPLOYQT}\" --no-translations
    \"\${CMAKE_INSTALL_PREFIX}/Tarvoni.exe\" COMMAND_ERROR_IS_FATAL ANY)")
endif()

# The installer (cpack -G NSIS), from the project's own script cmake/nsis/NSIS.template.in: a
# 64-bit program installed for the user who runs it, without administrator rights, with a licence
# page, the sample sentences in the user's Documents\Tarvoni (where the Start-menu entry starts the
# program, and a second entry opens them in Notepad), the choice to start with Windows, and an
# uninstaller that keeps the user's sentences.
include(cmake/PackageInfo.cmake)
list(PREPEND CMAKE_MODULE_PATH ${CMAKE_SOURCE_DIR}/cmake/nsis)
set(CPACK_GENERATOR NSIS)
set(CPACK_PACKAGE_FILE_NAME "Tarvoni-${PROJECT_VERSION}-setup")
set(CPACK_PACKAGE_INSTALL_DIRECTORY Tarvoni)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Tarvoni)
set(CPACK_NSIS_PACKAGE_NAME Tarvoni)
set(CPACK_NSIS_DISPLAY_NAME Tarvoni)
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_NSIS_DEFINES "Target amd64-unicode")
set(CPACK_NSIS_MUI_ICON ${TARVONI_ICO})
set(CPACK_NSIS_MUI_UNIICON ${TARVONI_ICO})
include(CPack)
