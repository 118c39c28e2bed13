# The Debian package (`cpack` in the build folder, or scripts/package for a clean build): the
# files the install rules put in place, under /usr.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME morli)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${MORLI_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "worm game on curved surfaces in three dimensions")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Morli is a single-player action game. You steer a worm that crawls over a
curved surface in three dimensions: a sphere, three tori, surfaces of
revolution, implicit surfaces and parametric surfaces such as a trefoil knot,
two Moebius strips and a Klein bottle, 24 surfaces in all. The worm leaves a
trail; when its head crosses its own trail it bursts into sparks and the game
is over.

Three game types decide what the worm hunts: a standing piece, a prey that
runs away, or a piece on a surface you cannot see. Every surface keeps ten
high scores for each game type. The game draws everything itself at 640x480
in 256 colours, full screen or in a window, and is played with the keyboard
or a joystick.")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${MORLI_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT) # morli_<version>_<architecture>.deb
# Dependencies from the libraries the program links, as dpkg-shlibdeps finds them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

# Installed with DESTDIR, so paths written at install time (the desktop entry's launcher) are
# the real ones under /usr rather than CPack's scratch folder.
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_SET_DESTDIR ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
# Debian keeps the programs of section games in /usr/games.
set(CPACK_CUSTOM_INSTALL_VARIABLES MORLI_LAUNCHER_DIR=games)

include(CPack)
