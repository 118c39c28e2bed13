# morli.dat: generated at build time from the library's built-in font and an X11 misc-fixed font.
find_package(ZLIB REQUIRED)

set(MORLI_HUD_FONT /usr/share/fonts/X11/misc/7x13-ISO8859-1.pcf.gz
    CACHE FILEPATH "PCF font (public-domain misc-fixed) the HUD font is made from")
if(NOT EXISTS ${MORLI_HUD_FONT})
  message(FATAL_ERROR "${MORLI_HUD_FONT} is missing: run scripts/setup (package xfonts-base)")
endif()

file(GLOB make_datafile_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/datafile/*.cpp)
add_executable(make_datafile ${make_datafile_sources})
target_link_libraries(make_datafile PRIVATE PkgConfig::ALLEGRO ZLIB::ZLIB)
set_target_properties(make_datafile PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)

set(MORLI_DATAFILE ${CMAKE_BINARY_DIR}/morli.dat)
add_custom_command(
  OUTPUT ${MORLI_DATAFILE}
  COMMAND make_datafile ${MORLI_DATAFILE} ${MORLI_HUD_FONT}
  DEPENDS make_datafile ${MORLI_HUD_FONT}
  COMMENT "Generating morli.dat"
  VERBATIM)
add_custom_target(morli_datafile ALL DEPENDS ${MORLI_DATAFILE})
# The game looks for morli.dat in its working directory, build/: building it always makes the file.
add_dependencies(morli morli_datafile)
