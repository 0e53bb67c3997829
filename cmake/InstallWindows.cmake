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

# The installer (cpack -G NSIS): a 64-bit program, installed with a licence page, a Start-menu
# entry that starts it in the install folder (where the sample Tarvoni.txt is), and an uninstaller.
include(cmake/PackageInfo.cmake)
set(CPACK_GENERATOR NSIS)
set(CPACK_PACKAGE_FILE_NAME "Tarvoni-${PROJECT_VERSION}-setup")
set(CPACK_PACKAGE_INSTALL_DIRECTORY Tarvoni)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Tarvoni)
set(CPACK_NSIS_PACKAGE_NAME Tarvoni)
set(CPACK_NSIS_DISPLAY_NAME Tarvoni)
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_DEFINES "Target amd64-unicode")
set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
set(CPACK_PACKAGE_EXECUTABLES Tarvoni Tarvoni)
set(CPACK_NSIS_INSTALLED_ICON_NAME Tarvoni.exe)
set(CPACK_NSIS_MUI_ICON ${TARVONI_ICO})
set(CPACK_NSIS_MUI_UNIICON ${TARVONI_ICO})
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
# CPack's uninstaller removes the program's key only after these commands and leaves the vendor's
# key above it: both go here, the vendor's only when nothing else is in it. (The text is read
# twice, here and from CPackConfig.cmake: a backslash for NSIS is written as four.)
set(CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS "\
  DeleteRegKey SHCTX Software\\\\${CPACK_PACKAGE_VENDOR}\\\\${CPACK_PACKAGE_INSTALL_REGISTRY_KEY}
  DeleteRegKey /ifempty SHCTX Software\\\\${CPACK_PACKAGE_VENDOR}")
include(CPack)
