# The picture tool: draws the reference pictures into PNG files, and the program's icon.
add_executable(gallery ${CMAKE_SOURCE_DIR}/tools/gallery.cpp
                       ${CMAKE_SOURCE_DIR}/tools/gallery_scenes.cpp)
target_link_libraries(gallery PRIVATE morli_core)
set_target_properties(gallery PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})

# The icon is drawn at build time, so an install always has one that matches the game.
set(MORLI_ICON ${CMAKE_BINARY_DIR}/morli-icon.png)
add_custom_command(
  OUTPUT ${MORLI_ICON}
  COMMAND gallery --icon ${MORLI_ICON}
  DEPENDS gallery
  COMMENT "Drawing the icon"
  VERBATIM)
add_custom_target(morli_icon ALL DEPENDS ${MORLI_ICON})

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
  set_tests_properties(gallery.pictures PROPERTIES TIMEOUT 600)
endif()
