// Recorded games watched from a high-score table, and the line over a watched recording.
#pragma once

#include <string>

#include "scores/score_screens.h"

class playfield;
class score_book;

// The table screen's watcher (show_scores): the recording of the chosen entry, kept at its path,
// watched with its line, progress bar and the book's record (watch_replay) until "End of replay"
// is left or Escape. A file that cannot be watched, or that does not play as it says, is told in
// a notice. `book` must outlive the watcher.
replay_watcher table_watcher(const score_book& book);

// The line of the recording --play-replay shows: its entry's name and score when the file is
// kept for an entry of table `type` of `s` in the book (or is where 1.1.0 kept it), else the
// surface, the game type and the score ("Replay: Sphere, Hunt, 42").
std::string command_line_replay_line(const char* path, const score_book& book, const playfield& s,
                                     int type, int score);
