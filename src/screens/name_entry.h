// The end-of-game high-score entry: the player's name for a score that earns a place.
#pragma once

#include "scores/score_screens.h"
#include "screens/game_end.h"

// Asks for a name when the score earns a place in its table, inserts it, saves the tables and
// shows the table with the new entry highlighted (its recordings watched by `watch`). The field
// opens with the last name entered, selected; the name is kept as the new last name. Returns
// false, asking nothing, for a score without a place.
bool enter_high_score(const ended_game& e, const replay_watcher& watch = nullptr);
