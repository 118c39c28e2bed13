// Definitions of the program-wide drawing state.
#include "frame/globals.h"

BITMAP* screen_buffer = nullptr;
FONT* gui_font = nullptr;
FONT* hud_font = nullptr;
game* current_game = nullptr;
