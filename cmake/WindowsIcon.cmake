# On Windows the program's icon lives in the executable, where Explorer and the taskbar find it:
# ImageMagick packs the rendered PNGs of Icons.cmake into one .ico, and a resource script names it.
enable_language(RC)
if(CMAKE_HOST_WIN32)
  # On Windows, convert.exe is the file-system tool; ImageMagick 7 is "magick".
  find_program(MAGICK magick REQUIRED)
else()
  find_program(MAGICK NAMES magick convert REQUIRED)
endif()
set(TARVONI_ICO ${CMAKE_BINARY_DIR}/icons/tarvoni.ico)
add_custom_command(OUTPUT ${TARVONI_ICO}
  COMMAND ${MAGICK} ${TARVONI_ICON_FILES} ${TARVONI_ICO}
  DEPENDS ${TARVONI_ICON_FILES}
  COMMENT "Packing the Windows icon")
set(TARVONI_RC ${CMAKE_BINARY_DIR}/tarvoni.rc)
configure_file(resources/tarvoni.rc.in ${TARVONI_RC} @ONLY)
set_source_files_properties(${TARVONI_RC} PROPERTIES OBJECT_DEPENDS ${TARVONI_ICO})
