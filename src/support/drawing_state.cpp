// Definitions of the program-wide drawing state.
#include "support/drawing_state.h"

BITMAP* screen_buffer = nullptr;
FONT* gui_font = nullptr;
FONT* hud_font = nullptr;
