// A game on the display: each frame drawn by the view into the program's frame buffer and shown,
// and the last one dimmed behind the menus that follow.
#pragma once

#include <allegro.h>

#include "view/score_lines.h"

class game;
class score_book;
class wormgame;
struct look;
struct view_state;

// What g's score lines say besides its score: the best of its surface's table for its type in
// the book (an empty place without one), and the surface's name at first when
// `surface_by_chance`.
score_lines score_lines_for(const game& g, const score_book& book, bool surface_by_chance);

// The frame of g drawn by the view (draw_game) into the frame buffer and shown on the display;
// `draw_over`, when given, draws over the frame (with `context`) before it is shown.
using frame_overlay = void (*)(BITMAP* target, const void* context);
void show_game_frame(const wormgame& g, const look& l, const view_state& v,
                     const score_lines& lines, frame_overlay draw_over = nullptr,
                     const void* context = nullptr);

// Dims the display (view/dimming.h) and shows it: a wait for the steering keys may follow.
void dim_display();

// Clears the display to the background, as the program starts: no game is shown behind the menus.
void clear_display();

// Where the frames are shown and dim_display() darkens: the library's screen unless a test set
// another bitmap (screens/test_seams.h).
BITMAP* display_bitmap();
