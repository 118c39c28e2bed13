# Install-time script: writes the launcher and the desktop entry that starts it.
#
# Run by `cmake --install` (and by the Debian package's build), where CMAKE_INSTALL_PREFIX is the
# prefix chosen at install time. Expects MORLI_BINDIR (the launcher's folder), MORLI_PROGRAM_DIR,
# MORLI_DATA_DIR and MORLI_APPLICATIONS_DIR (relative to the prefix, or absolute),
# MORLI_LAUNCHER_TEMPLATE, MORLI_USAGE_FILE (the usage text the game program has too),
# MORLI_STAGING_DIR (a scratch folder in the build tree), MORLI_APP_ID and MORLI_VERSION.

function(morli_install_path out dir)
  if(IS_ABSOLUTE "${dir}")
    set(${out} "${dir}" PARENT_SCOPE)
  else()
    set(${out} "${CMAKE_INSTALL_PREFIX}/${dir}" PARENT_SCOPE)
  endif()
endfunction()

# Escapes a text for use inside a double-quoted shell string.
function(morli_shell_quoted out text)
  string(REPLACE "\\" "\\\\" text "${text}")
  string(REPLACE "\"" "\\\"" text "${text}")
  string(REPLACE "`" "\\`" text "${text}")
  string(REPLACE "$" "\\$" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The launcher finds an installed file relative to its own folder, so a moved tree still works;
# absolute install folders are used as they are.
function(morli_launcher_path out dir file)
  if(IS_ABSOLUTE "${dir}")
    morli_shell_quoted(path "${dir}/${file}")
  elseif(IS_ABSOLUTE "${MORLI_BINDIR}")
    morli_shell_quoted(path "${CMAKE_INSTALL_PREFIX}/${dir}/${file}")
  else()
    file(RELATIVE_PATH rel "/prefix/${MORLI_BINDIR}" "/prefix/${dir}/${file}")
    morli_shell_quoted(path "${rel}")
    set(path "\${bindir}/${path}")
  endif()
  set(${out} "${path}" PARENT_SCOPE)
endfunction()

morli_install_path(launcher_dir "${MORLI_BINDIR}")
morli_install_path(entry_dir "${MORLI_APPLICATIONS_DIR}")
set(launcher "${launcher_dir}/morli")

if(launcher MATCHES "[\n\r]")
  message(FATAL_ERROR "morli: a desktop entry cannot name a path with a line break: ${launcher}")
endif()

morli_launcher_path(MORLI_LAUNCH_PROGRAM "${MORLI_PROGRAM_DIR}" morli)
morli_launcher_path(MORLI_LAUNCH_DATA "${MORLI_DATA_DIR}" morli.dat)
file(READ "${MORLI_USAGE_FILE}" MORLI_USAGE)
file(READ "${MORLI_LAUNCHER_TEMPLATE}" script)
string(CONFIGURE "${script}" script @ONLY)

# The Exec key quotes its argument: inside the quotes ", `, $ and \ take a backslash, a literal
# % is written %%, and then the whole value gets the file's own escaping, which doubles every \.
set(arg "${launcher}")
string(REPLACE "\\" "\\\\" arg "${arg}")
string(REPLACE "\"" "\\\"" arg "${arg}")
string(REPLACE "`" "\\`" arg "${arg}")
string(REPLACE "$" "\\$" arg "${arg}")
string(REPLACE "%" "%%" arg "${arg}")
string(REPLACE "\\" "\\\\" arg "${arg}")

set(entry "[Desktop Entry]
Type=Application
Version=1.0
Name=Morli
GenericName=Worm game
Comment=Steer a worm over curved 3-D surfaces without crossing your own trail
Exec=\"${arg}\"
Icon=morli
StartupWMClass=Morli
Terminal=false
Categories=Game;ArcadeGame;
Keywords=worm;snake;arcade;3D;
")

# Written to a scratch folder of its own (installs may run side by side), then installed from
# there, so DESTDIR, the messages and the install manifest work as for any other file.
string(RANDOM LENGTH 12 tag)
set(staging "${MORLI_STAGING_DIR}/${tag}")
file(WRITE "${staging}/morli" "${script}")
file(WRITE "${staging}/${MORLI_APP_ID}.desktop" "${entry}")
file(INSTALL DESTINATION "${launcher_dir}" TYPE PROGRAM FILES "${staging}/morli")
file(INSTALL DESTINATION "${entry_dir}" TYPE FILE FILES "${staging}/${MORLI_APP_ID}.desktop")
file(REMOVE_RECURSE "${staging}")
