// Sharing the game being watched: V saves the whole game as an MP4, G the 10 s before the place
// watched (at "End of replay", the last 10 s) as an animated GIF, into the desktop's videos
// folder (beside "morli.cfg" when that cannot be made). A bar shows while it works, Escape
// stops it; a notice names the file, or says why there is none.
#pragma once

#include "screens/watch_loop.h"

class watched_replay;
struct score_lines;

constexpr double shared_gif_seconds = 10;

// Saves as `kind` asks what `w` watches, drawn as it shows it (its look and camera mode, with
// `lines`), over the display, and returns when the notice is closed. The watching itself is
// left as it was. The watching's sharer (set_watch_sharer), handed in at start-up.
void share_watched_game(const watched_replay& w, const score_lines& lines, share_kind kind);
