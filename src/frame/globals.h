// Program-wide state of the frame: the drawing state, and the game in play.
#pragma once

#include "support/drawing_state.h"

class game;

extern game* current_game; // the game mode in play; null until the main menu sets it
