# Install-time script: writes the desktop entry with the launcher's real installed path.
#
# Run by `cmake --install`, where CMAKE_INSTALL_PREFIX is the prefix chosen at install time.
# Expects MORLI_BINDIR (relative to the prefix, or absolute) and MORLI_APPLICATIONS_DIR (the same).

function(morli_install_path out dir)
  if(IS_ABSOLUTE "${dir}")
    set(${out} "${dir}" PARENT_SCOPE)
  else()
    set(${out} "${CMAKE_INSTALL_PREFIX}/${dir}" PARENT_SCOPE)
  endif()
endfunction()

morli_install_path(launcher_dir "${MORLI_BINDIR}")
morli_install_path(entry_dir "${MORLI_APPLICATIONS_DIR}")
set(launcher "${launcher_dir}/morli")

if(launcher MATCHES "[\n\r]")
  message(FATAL_ERROR "morli: a desktop entry cannot name a path with a line break: ${launcher}")
endif()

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
Terminal=false
Categories=Game;ArcadeGame;
Keywords=worm;snake;arcade;3D;
")

set(target "$ENV{DESTDIR}${entry_dir}/morli.desktop")
message(STATUS "Installing: ${target}")
file(WRITE "${target}" "${entry}")
