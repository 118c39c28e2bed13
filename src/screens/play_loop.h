// The frame loop of play: clock, input, step, the view following, draw, present, pace.
#pragma once

class wormgame;
struct view_state;

// How a run of the frame loop ended.
enum class play_end {
  paused, // Escape, a lost focus or a close request: the game goes on at "Continue game"
  over,   // the game has ended
};

// Plays frames of g (reset before, or paused) until it is paused or over, seen through `view` in
// the look the settings have as the run begins and heard as it is played; with
// `surface_by_chance` ("Random" chose the surface) its first seconds name the surface. Either
// way the last frame is left dimmed on the display, the pointer shown and key taps no longer
// kept; a game that ended also empties the key buffer.
play_end play_game(wormgame& g, view_state& view, bool surface_by_chance = false);
