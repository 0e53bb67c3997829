# The client glue of the Wayland protocols that the ticker's layer surface speaks, made by
enable_language(C)
# wayland-scanner at build time from the protocols' XML: wlroots' own from its Debian source
# package (scripts/wlroots-protocols.sh fetches and caches them), xdg-shell, which layer-shell
# names, from wayland-protocols; and the virtual mouse and keyboard of
# the window tests.
find_program(WAYLAND_SCANNER wayland-scanner REQUIRED)
pkg_get_variable(WAYLAND_PROTOCOLS_DIR wayland-protocols pkgdatadir)
set(TARVONI_WLROOTS_PROTOCOLS "" CACHE PATH "A folder with wlroots' protocol XML")
if(NOT TARVONI_WLROOTS_PROTOCOLS)
  execute_process(COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/scripts/wlroots-protocols.sh
    OUTPUT_VARIABLE fetched OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  set(TARVONI_WLROOTS_PROTOCOLS ${fetched} CACHE PATH "A folder with wlroots' protocol XML" FORCE)
endif()

set(TARVONI_WAYLAND_GLUE_DIR ${CMAKE_BINARY_DIR}/wayland)
file(MAKE_DIRECTORY ${TARVONI_WAYLAND_GLUE_DIR})
set(TARVONI_WAYLAND_GLUE)
set(TARVONI_WAYLAND_TEST_GLUE)
foreach(xml
    ${TARVONI_WLROOTS_PROTOCOLS}/wlr-layer-shell-unstable-v1.xml
    ${TARVONI_WLROOTS_PROTOCOLS}/wlr-foreign-toplevel-management-unstable-v1.xml
    ${TARVONI_WLROOTS_PROTOCOLS}/wlr-virtual-pointer-unstable-v1.xml
    ${TARVONI_WLROOTS_PROTOCOLS}/virtual-keyboard-unstable-v1.xml
    ${WAYLAND_PROTOCOLS_DIR}/stable/xdg-shell/xdg-shell.xml)
  get_filename_component(name ${xml} NAME_WE)
  set(header ${TARVONI_WAYLAND_GLUE_DIR}/${name}-client-protocol.h)
  set(code ${TARVONI_WAYLAND_GLUE_DIR}/${name}-protocol.c)
  add_custom_command(OUTPUT ${header} ${code}
    COMMAND ${WAYLAND_SCANNER} client-header ${xml} ${header}
    COMMAND ${WAYLAND_SCANNER} private-code ${xml} ${code}
    DEPENDS ${xml} VERBATIM)
  if(name MATCHES "virtual-")
    list(APPEND TARVONI_WAYLAND_TEST_GLUE ${header} ${code})
  else()
    list(APPEND TARVONI_WAYLAND_GLUE ${header} ${code})
  endif()
endforeach()
add_library(tarvoni_virtual_input_glue STATIC ${TARVONI_WAYLAND_TEST_GLUE})
target_include_directories(tarvoni_virtual_input_glue PUBLIC ${TARVONI_WAYLAND_GLUE_DIR})
