// Loading the game's two fonts from its data file.
#pragma once

#include <allegro.h>

constexpr const char* data_file_name = "morli.dat"; // looked for in the working directory
constexpr int gui_font_object = 0;
constexpr int hud_font_object = 1;

// Loads the data file and checks that objects 0 and 1 are fonts. Returns null (and frees what was
// loaded) when the file is missing, unreadable, truncated or holds fewer than two fonts there.
DATAFILE* load_font_datafile(const char* path);
