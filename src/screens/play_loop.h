// The frame loop of play: clock, step, the view following, draw, present, pace, then the input of
// the next frame.
#pragma once

#include "view/score_lines.h"

class wormgame;
struct ghost_race;
struct view_state;

// How a run of the frame loop ended.
enum class play_end {
  paused, // Escape, a lost focus or a close request: the game goes on at "Continue game"
  help,   // F1: paused, for the help screen
  switch_display, // F11: paused, for the display to switch between window and full screen
  over,   // the game has ended
};

// Plays frames of g (reset before, or paused) until it is paused or over, seen through `view` in
// the look the settings have as the run begins, with the score lines saying what `lines` says
// besides the score (the record, a surface chosen by chance), and heard as it is played. Either
// way the last frame is left dimmed on the display and the pointer shown; a game that ended also
// swallows the keys still held and forgets the presses made so far. In a race, `race` follows
// the game's play time frame by frame, drawn beside it and never heard; H hides and shows it
// (unless H steers).
//
// Once the worm has crashed the game is over: nothing pauses it in the second of its sparks (no
// key, no lost focus), and a close request there plays that second out unseen
// (finish_crashed_game) so that the game ends as it would have.
play_end play_game(wormgame& g, view_state& view, const score_lines& lines = {},
                   ghost_race* race = nullptr);

// The worm of g has crashed and its sparks still fly: the game is over but for that second.
bool crashed(const wormgame& g);

// Plays the rest of a crashed game's last second at once, unseen and without steering (a
// test's recorded game with its own frames), until it has ended.
void finish_crashed_game(wormgame& g);
