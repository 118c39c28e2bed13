// Definitions of the frame's program-wide state.
#include "frame/globals.h"

game* current_game = nullptr;
