// The game's palette: fixed base colours, four colour ramps, and the colour map for translucent drawing.
#pragma once

#include <allegro.h>

#include "view/ghost_picture.h"

// Palette layout: base colours, then the ramps (a drawn colour is a ramp base plus a shade).
constexpr int colour_background = 0;
constexpr int colour_text = 1;
constexpr int colour_highlight = 2;
constexpr int colour_dim_text = 3;
// The ghost's ramp, ghost_ramp_first .. ghost_ramp_last (15-30), is the view's
// (view/ghost_picture.h); 5-14 stay black.
constexpr int grey_ramp_first = 31;
constexpr int grey_ramp_size = 33;
constexpr int green_ramp_first = 64;
constexpr int pink_ramp_first = 128;
constexpr int red_ramp_first = 192;
constexpr int colour_ramp_size = 64;

// Sets entries first..first+n-1 with set_color, running linearly from (r0, g0, b0) to (r1, g1, b1)
// given in 8-bit components (0-255); the palette holds them divided by 4.
void set_color_ramp(int first, int n, int r0, int g0, int b0, int r1, int g1, int b1);

// Sets the whole game palette: base entries 0-4, black elsewhere, then the ramps (the ghost's
// and the four of the game).
void set_game_palette();

// Fills `out` from the current palette: out->data[s][d] is the colour that results when colour s is
// drawn translucently over colour d. The ghost's ramp lies in the first group of 64, where the
// larger index wins, but over or under the grey ramp (the stars) the ghost's colour wins, as every
// other ramp's does.
void build_colour_map(COLOR_MAP* out);
