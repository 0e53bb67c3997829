# What every package of the program says about it, the Debian package and the Windows installer.
set(CPACK_PACKAGE_NAME tarvoni)
set(CPACK_PACKAGE_VENDOR "Tarvoni")
set(CPACK_PACKAGE_CONTACT "Tarvoni <tarvoni@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Shows encouraging sentences at random moments")
# Debian wants the description's lines at most 80 characters long.
set(CPACK_PACKAGE_DESCRIPTION
  "A borderless one-line window pops up at random places on the screen and\n\
shows one random line of the user's Tarvoni.txt, stays a few seconds, hides,\n\
and comes back. F2 opens the settings. The interface speaks Hungarian.")
set(CPACK_STRIP_FILES ON)
