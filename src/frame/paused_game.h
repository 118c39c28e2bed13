// The game in progress as the main menu speaks of it: the line that names a paused game, and the
// question asked before leaving one.
#pragma once

#include <cstddef>

class game;

// "Paused: Peanut, Hunt, 120 points" (or "1 point") for a game in progress (paused); an empty
// text when there is none.
void format_paused_line(char* out, std::size_t size, const game* g);

// Asks "Abandon the game in progress?", "No" first. True for "Yes", and when the desktop asks to
// close again meanwhile or the question cannot be shown at all; false for "No" and Escape.
bool abandon_confirmed();
