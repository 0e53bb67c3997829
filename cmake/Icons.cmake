# The program's icon, rendered from its SVG source in the usual sizes.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
set(TARVONI_ICON_SIZES 16 32 48 64 128 256)
set(TARVONI_ICON_SOURCE ${CMAKE_SOURCE_DIR}/resources/tarvoni.svg)
set(TARVONI_ICON_FILES)
foreach(size IN LISTS TARVONI_ICON_SIZES)
  set(png ${CMAKE_BINARY_DIR}/icons/${size}x${size}/tarvoni.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/${size}x${size}
    COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${TARVONI_ICON_SOURCE}
    DEPENDS ${TARVONI_ICON_SOURCE}
    COMMENT "Rendering the ${size} px icon")
  list(APPEND TARVONI_ICON_FILES ${png})
endforeach()
add_custom_target(tarvoni_icons ALL DEPENDS ${TARVONI_ICON_FILES})
set(TARVONI_MAINICON ${CMAKE_BINARY_DIR}/icons/32x32/tarvoni.png)
