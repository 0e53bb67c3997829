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
# The window's icon as its pixels: 32 x 32, each as 8-bit blue, green, red and alpha, which the
# program takes without an image decoder, and so without looking for image format plugins.
find_program(IMAGEMAGICK_CONVERT convert REQUIRED)
set(TARVONI_MAINICON ${CMAKE_BINARY_DIR}/icons/mainicon.bgra)
add_custom_command(OUTPUT ${TARVONI_MAINICON}
  COMMAND ${IMAGEMAGICK_CONVERT} ${CMAKE_BINARY_DIR}/icons/32x32/tarvoni.png -depth 8
    BGRA:${TARVONI_MAINICON}
  DEPENDS ${CMAKE_BINARY_DIR}/icons/32x32/tarvoni.png
  COMMENT "Taking the window icon's pixels")
