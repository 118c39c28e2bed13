// Recorded games watched from a high-score table, and the line over a watched recording.
#pragma once

#include <string>

#include "scores/score_screens.h"

class playfield;
struct view_state;

// The table screen's watcher (show_scores): the recording of the chosen entry, kept at its path,
// watched through `view` (which must outlive the watcher) with its line and progress bar, until
// its end or Escape. A file that cannot be watched is told in a notice.
replay_watcher table_watcher(view_state& view);

// The line of the recording --play-replay shows: its entry's name and score when the file is
// kept for an entry of a table of `s`, else the surface, the game type and the score
// ("Replay: Sphere, Hunt, 42").
std::string command_line_replay_line(const char* path, const playfield& s, int type, int score);
