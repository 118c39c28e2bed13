# The command line's usage text, one file for the game program and the launcher alike
# (packaging/usage.txt): its first block, the forms of the command line, follows a refused
# command line; the whole text answers --help. The program gets it as a generated header.
set(MORLI_USAGE_FILE ${CMAKE_SOURCE_DIR}/packaging/usage.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${MORLI_USAGE_FILE})
file(READ ${MORLI_USAGE_FILE} MORLI_USAGE)
if(MORLI_USAGE MATCHES "\\)usage\"")
  message(FATAL_ERROR "${MORLI_USAGE_FILE} may not hold the text )usage\"")
endif()
configure_file(${CMAKE_SOURCE_DIR}/src/frame/usage_text.h.in
               ${CMAKE_BINARY_DIR}/generated/frame/usage_text.h @ONLY)
target_include_directories(morli_core PRIVATE ${CMAKE_BINARY_DIR}/generated)
