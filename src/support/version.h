// The game's version, as the build names it.
#pragma once

#ifndef MORLI_VERSION
#error "MORLI_VERSION comes from the build"
#endif

inline constexpr const char* game_version = MORLI_VERSION;
// The window's title and the main menu's first line.
inline constexpr const char* game_title = "Morli v" MORLI_VERSION;
