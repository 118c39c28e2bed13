# Install rules: the program, its data file, the per-player launcher, the desktop entry and the icon.
include(GNUInstallDirs)

# The program is not meant to be started directly (it runs in its working directory), so it
# lives out of PATH; players start it through the launcher in bin/.
set(MORLI_PROGRAM_DIR ${CMAKE_INSTALL_LIBEXECDIR}/morli)
set(MORLI_DATA_DIR ${CMAKE_INSTALL_DATADIR}/morli)
set(MORLI_APPLICATIONS_DIR ${CMAKE_INSTALL_DATADIR}/applications)
set(MORLI_ICON_DIR ${CMAKE_INSTALL_DATADIR}/icons/hicolor/128x128/apps)

# Escapes a text for use inside a double-quoted shell string.
function(morli_shell_quoted out text)
  string(REPLACE "\\" "\\\\" text "${text}")
  string(REPLACE "\"" "\\\"" text "${text}")
  string(REPLACE "`" "\\`" text "${text}")
  string(REPLACE "$" "\\$" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The launcher finds an installed file relative to its own folder, so a prefix chosen at install
# time (`cmake --install --prefix P`) or a moved tree still works; absolute install folders are
# used as they are.
function(morli_launcher_path out dir file)
  if(IS_ABSOLUTE "${dir}")
    morli_shell_quoted(path "${dir}/${file}")
  elseif(IS_ABSOLUTE "${CMAKE_INSTALL_BINDIR}")
    morli_shell_quoted(path "${CMAKE_INSTALL_PREFIX}/${dir}/${file}")
  else()
    file(RELATIVE_PATH rel "/prefix/${CMAKE_INSTALL_BINDIR}" "/prefix/${dir}/${file}")
    morli_shell_quoted(path "${rel}")
    set(path "\${bindir}/${path}")
  endif()
  set(${out} "${path}" PARENT_SCOPE)
endfunction()

morli_launcher_path(MORLI_LAUNCH_PROGRAM "${MORLI_PROGRAM_DIR}" morli)
morli_launcher_path(MORLI_LAUNCH_DATA "${MORLI_DATA_DIR}" morli.dat)
configure_file(${CMAKE_SOURCE_DIR}/packaging/morli.in ${CMAKE_BINARY_DIR}/packaging/morli @ONLY
               FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                WORLD_READ WORLD_EXECUTE)

install(TARGETS morli RUNTIME DESTINATION ${MORLI_PROGRAM_DIR})
install(FILES ${CMAKE_BINARY_DIR}/morli.dat DESTINATION ${MORLI_DATA_DIR})
install(PROGRAMS ${CMAKE_BINARY_DIR}/packaging/morli DESTINATION ${CMAKE_INSTALL_BINDIR})
# Drawn at build time by the picture tool (tools/gallery.cmake).
install(FILES ${MORLI_ICON} DESTINATION ${MORLI_ICON_DIR} RENAME morli.png)

# The desktop entry names the launcher by its full path, known only at install time.
install(CODE "set(MORLI_BINDIR \"${CMAKE_INSTALL_BINDIR}\")
set(MORLI_APPLICATIONS_DIR \"${MORLI_APPLICATIONS_DIR}\")")
install(SCRIPT ${CMAKE_SOURCE_DIR}/packaging/desktop_entry.cmake)
