// The frame loop of play: clock, input, step, the view following, draw, present, pace.
#pragma once

#include "view/score_lines.h"

class wormgame;
struct view_state;

// How a run of the frame loop ended.
enum class play_end {
  paused, // Escape, a lost focus or a close request: the game goes on at "Continue game"
  over,   // the game has ended
};

// Plays frames of g (reset before, or paused) until it is paused or over, seen through `view` in
// the look the settings have as the run begins, with the score lines saying what `lines` says
// besides the score (the record, a surface chosen by chance), and heard as it is played. Either
// way the last frame is left dimmed on the display, the pointer shown and key taps no longer
// kept; a game that ended also empties the key buffer.
play_end play_game(wormgame& g, view_state& view, const score_lines& lines = {});
