// The end-of-game high-score entry: the player's name for a score that earns a place.
#pragma once

#include "scores/score_screens.h"

class score_book;
struct finished_game;

// Asks for a name when the score earns a place in its table of the book, enters the game under
// it (score_book::enter: the entry, its recording, the save) and shows the table with the new
// entry highlighted (its recordings watched by `watch` and then raced with R: the race starts as
// the next game). The field opens with the last name entered, selected; the name is kept as the
// new last name. Returns false, asking nothing, for a score without a place or a game left
// unfinished.
bool enter_high_score(const finished_game& g, score_book& book,
                      const replay_watcher& watch = nullptr);
