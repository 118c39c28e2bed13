# Install rules: the program, its data file, the per-player launcher, the desktop entry, the
# AppStream data, the manual page, the icons, the shell completion and the copyright and
# changelog files. The Debian package (debian/) installs with these rules too.
include(GNUInstallDirs)

# The name desktops and software centres know the game by: the desktop entry's file name and
# the AppStream id.
set(MORLI_APP_ID org.morli.Morli)

# The program is not meant to be started directly (it runs in its working directory), so it
# lives out of PATH; players start it through the launcher.
set(MORLI_PROGRAM_DIR ${CMAKE_INSTALL_LIBEXECDIR}/morli)
set(MORLI_DATA_DIR ${CMAKE_INSTALL_DATADIR}/morli)
set(MORLI_APPLICATIONS_DIR ${CMAKE_INSTALL_DATADIR}/applications)

install(TARGETS morli morli_crash_message RUNTIME DESTINATION ${MORLI_PROGRAM_DIR})
install(FILES ${CMAKE_BINARY_DIR}/morli.dat DESTINATION ${MORLI_DATA_DIR})

# The recorded game the main menu shows when left alone before any table holds a recording: a
# short Hunt game, beside morli.dat in build/ (where the game runs from the repository) and
# installed beside it (the launcher copies both into the player's folder).
set(MORLI_SHOW_RECORDING ${CMAKE_BINARY_DIR}/attract.replay)
configure_file(${CMAKE_SOURCE_DIR}/tests/game/golden/hunt-thicktorus.replay
               ${MORLI_SHOW_RECORDING} COPYONLY)
install(FILES ${MORLI_SHOW_RECORDING} DESTINATION ${MORLI_DATA_DIR})

# Drawn at build time by the picture tool (tools/gallery.cmake).
foreach(size IN LISTS MORLI_ICON_SIZES)
  install(FILES ${MORLI_ICON_THEME_DIR}/${size}x${size}/apps/morli.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

configure_file(${CMAKE_SOURCE_DIR}/packaging/metainfo.xml.in
               ${CMAKE_BINARY_DIR}/packaging/${MORLI_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${MORLI_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Where bash-completion looks for the completion of a command (also below ~/.local/share).
install(FILES ${CMAKE_SOURCE_DIR}/packaging/morli.bash-completion
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME morli)

# The manual page and the changelog (the Debian package's, which is the game's) are installed
# compressed, as Debian wants them; -n keeps the time out of the file, so a rebuild gives the
# same bytes.
set(MORLI_GZIPPED)
foreach(pair "${CMAKE_SOURCE_DIR}/packaging/morli.6|morli.6.gz"
             "${CMAKE_SOURCE_DIR}/debian/changelog|changelog.gz")
  string(REPLACE "|" ";" pair "${pair}")
  list(GET pair 0 input)
  list(GET pair 1 output)
  add_custom_command(
    OUTPUT ${CMAKE_BINARY_DIR}/packaging/${output}
    COMMAND sh -c "gzip -9n -c \"$1\" >\"$2\"" sh ${input} ${CMAKE_BINARY_DIR}/packaging/${output}
    DEPENDS ${input}
    COMMENT "Compressing ${output}"
    VERBATIM)
  list(APPEND MORLI_GZIPPED ${CMAKE_BINARY_DIR}/packaging/${output})
endforeach()
add_custom_target(morli_documents ALL DEPENDS ${MORLI_GZIPPED})
install(FILES ${CMAKE_BINARY_DIR}/packaging/morli.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
# The one copyright file, in Debian's machine-readable format, is the Debian package's.
install(FILES ${CMAKE_SOURCE_DIR}/debian/copyright ${CMAKE_BINARY_DIR}/packaging/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The launcher and the desktop entry name installed paths, known only at install time. The
# launcher goes to CMAKE_INSTALL_BINDIR (the Debian package asks for games/).
install(CODE "set(MORLI_BINDIR \"${CMAKE_INSTALL_BINDIR}\")
set(MORLI_PROGRAM_DIR \"${MORLI_PROGRAM_DIR}\")
set(MORLI_DATA_DIR \"${MORLI_DATA_DIR}\")
set(MORLI_APPLICATIONS_DIR \"${MORLI_APPLICATIONS_DIR}\")
set(MORLI_LAUNCHER_TEMPLATE \"${CMAKE_SOURCE_DIR}/packaging/morli.in\")
set(MORLI_USAGE_FILE \"${CMAKE_SOURCE_DIR}/packaging/usage.txt\")
set(MORLI_STAGING_DIR \"${CMAKE_BINARY_DIR}/packaging/staging\")
set(MORLI_APP_ID \"${MORLI_APP_ID}\")
set(MORLI_VERSION \"${PROJECT_VERSION}\")")
install(SCRIPT ${CMAKE_SOURCE_DIR}/packaging/launcher_install.cmake)

