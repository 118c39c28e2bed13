// Program-wide drawing state: the off-screen frame, the two fonts and the game in play.
#pragma once

#include <allegro.h>

class game;

extern BITMAP* screen_buffer; // every frame is drawn here, then copied to the screen
extern FONT* gui_font;        // data file object 0; also the library's default font
extern FONT* hud_font;        // data file object 1; in-game texts and titles
extern game* current_game;    // the game mode in play; null until the main menu sets it
