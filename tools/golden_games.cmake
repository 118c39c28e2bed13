# The golden-game recorder: plays the scripted golden games and writes their recordings, kept in
# tests/game/golden/ (scripts/golden --update).
add_executable(golden_games ${CMAKE_SOURCE_DIR}/tools/golden_games.cpp)
target_link_libraries(golden_games PRIVATE morli_harness)
set_target_properties(golden_games PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
