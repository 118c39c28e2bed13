// The options menu: every setting's line, merging another score file, and what a change needs.
#pragma once

class game_settings;
class score_book;

// Runs the options menu until it is left; "Merge highscores" merges into `book`, then comes back
// to it. On leaving (by "Done", Escape or a close request) every line is applied and written to
// "morli.cfg"; a changed look or detail level releases every surface's mesh, and the display
// switches to a window or full screen as "Run in a window" has it.
void show_options(game_settings& s, score_book& book);
