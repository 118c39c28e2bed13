# The picture tool: draws the reference pictures into PNG files, and the program's icon.
add_executable(gallery ${CMAKE_SOURCE_DIR}/tools/gallery.cpp
                       ${CMAKE_SOURCE_DIR}/tools/gallery_scenes.cpp)
target_link_libraries(gallery PRIVATE morli_harness)
set_target_properties(gallery PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
# The watching pictures show a golden game (tests/game/golden/), read from the source tree.
target_compile_definitions(gallery PRIVATE MORLI_GOLDEN_DIR="${CMAKE_SOURCE_DIR}/tests/game/golden")

# The icons are drawn at build time, so an install always has ones that match the game: one per
# size desktops ask for, laid out as in the hicolor icon theme.
set(MORLI_ICON_SIZES 48 64 128 256)
set(MORLI_ICON_THEME_DIR ${CMAKE_BINARY_DIR}/icons/hicolor)
set(MORLI_ICONS)
foreach(size IN LISTS MORLI_ICON_SIZES)
  set(icon ${MORLI_ICON_THEME_DIR}/${size}x${size}/apps/morli.png)
  add_custom_command(
    OUTPUT ${icon}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${MORLI_ICON_THEME_DIR}/${size}x${size}/apps
    COMMAND gallery --icon ${icon} --size ${size}
    DEPENDS gallery
    COMMENT "Drawing the ${size}x${size} icon"
    VERBATIM)
  list(APPEND MORLI_ICONS ${icon})
endforeach()
add_custom_target(morli_icon ALL DEPENDS ${MORLI_ICONS})

# The same icon for the program's window, compiled into the program (not into morli_core, which
# the picture tool itself is built from).
set(MORLI_WINDOW_ICON ${CMAKE_BINARY_DIR}/generated/window_icon.cpp)
add_custom_command(
  OUTPUT ${MORLI_WINDOW_ICON}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated
  COMMAND gallery --window-icon ${MORLI_WINDOW_ICON}
  DEPENDS gallery
  COMMENT "Drawing the window's icon"
  VERBATIM)
target_sources(morli PRIVATE ${MORLI_WINDOW_ICON})

if(MORLI_TESTS)
  find_package(GTest REQUIRED)
  add_executable(test_gallery ${CMAKE_SOURCE_DIR}/tests/gallery/gallery_test.cpp)
  target_include_directories(test_gallery PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(test_gallery PRIVATE morli_core GTest::gtest GTest::gtest_main)
  target_compile_definitions(test_gallery PRIVATE GALLERY_TOOL="$<TARGET_FILE:gallery>"
                                                  MORLI_DATA_FILE="${CMAKE_BINARY_DIR}/morli.dat"
                                                  MORLI_KEPT_PICTURES="${CMAKE_SOURCE_DIR}/docs/gallery"
                                                  MORLI_PICTURE_CHANGES="${CMAKE_BINARY_DIR}/gallery-changes")
  add_dependencies(test_gallery gallery)
  # One run for all cases: they share the pictures the tool draws once for the suite, and
  # compare them with the reference pictures kept in docs/gallery.
  add_test(NAME gallery.pictures COMMAND test_gallery)
  set_tests_properties(gallery.pictures PROPERTIES TIMEOUT 600 LABELS unit)
endif()
