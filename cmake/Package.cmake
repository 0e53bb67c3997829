# The files a Debian package must carry beside the program: the changelog and the manual page
# compressed the way Debian wants them (gzip -9n: best compression, no name or time stamp), and
# the licence in Debian's machine-readable copyright format, made from LICENSE.
find_program(GZIP gzip REQUIRED)

function(tarvoni_gzip source output)
  get_filename_component(name ${output} NAME_WLE)
  get_filename_component(folder ${output} DIRECTORY)
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${folder}/${name}
    COMMAND ${GZIP} -9nf ${folder}/${name}
    DEPENDS ${source}
    COMMENT "Compressing ${name}")
endfunction()

set(TARVONI_CHANGELOG ${CMAKE_BINARY_DIR}/doc/changelog.gz)
set(TARVONI_MANUAL ${CMAKE_BINARY_DIR}/man/Tarvoni.1.gz)
set(TARVONI_EDIT_MANUAL ${CMAKE_BINARY_DIR}/man/tarvoni-edit-sentences.1.gz)
tarvoni_gzip(${CMAKE_SOURCE_DIR}/packaging/changelog ${TARVONI_CHANGELOG})
tarvoni_gzip(${CMAKE_SOURCE_DIR}/resources/Tarvoni.1 ${TARVONI_MANUAL})
tarvoni_gzip(${CMAKE_SOURCE_DIR}/resources/tarvoni-edit-sentences.1 ${TARVONI_EDIT_MANUAL})
add_custom_target(tarvoni_package_files ALL
  DEPENDS ${TARVONI_CHANGELOG} ${TARVONI_MANUAL} ${TARVONI_EDIT_MANUAL})

# LICENSE is "MIT License", a blank line, the copyright line, a blank line and the licence text.
file(READ ${CMAKE_SOURCE_DIR}/LICENSE license)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/LICENSE)
string(REGEX MATCH "Copyright \\(c\\) ([^\n]*)" _ "${license}")
set(TARVONI_COPYRIGHT_HOLDER "${CMAKE_MATCH_1}")
string(REGEX REPLACE "^[^\n]*\n\n[^\n]*\n\n" "" license_text "${license}")
string(REGEX REPLACE "\n+$" "" license_text "${license_text}")
string(REPLACE "\n\n" "\n.\n" license_text "${license_text}")
string(REPLACE "\n" "\n " TARVONI_LICENSE_TEXT " ${license_text}")
set(TARVONI_COPYRIGHT ${CMAKE_BINARY_DIR}/doc/copyright)
configure_file(${CMAKE_SOURCE_DIR}/packaging/copyright.in ${TARVONI_COPYRIGHT} @ONLY)
