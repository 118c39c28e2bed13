# The long-recording maker: a valid recording of any length, for the end-to-end test of a long
# check (its progress and Ctrl-C) and for measuring.
add_executable(long_recording ${CMAKE_SOURCE_DIR}/tools/long_recording.cpp)
target_link_libraries(long_recording PRIVATE morli_core)
set_target_properties(long_recording PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
