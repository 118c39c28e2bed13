// Program-wide drawing state: the off-screen frame every picture is drawn into, and the two
// fonts of the data file.
#pragma once

#include <allegro.h>

extern BITMAP* screen_buffer; // every frame is drawn here, then copied to the screen
extern FONT* gui_font;        // data file object 0; also the library's default font
extern FONT* hud_font;        // data file object 1; in-game texts and titles
