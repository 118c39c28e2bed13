// The end-of-game high-score entry, called by the game loop when a game has ended.
#pragma once

class game;

// Asks for a name when the game's score earns a place, inserts it and shows the table.
void enter_high_score(game& g);
