// The game-over notice: a game that earns no place in its table ends with its score and the
// table's best, over the dimmed last frame.
#pragma once

#include <functional>

class score_book;
struct finished_game;

constexpr int game_over_auto_restart_ms = 2000; // how long the notice shows before the next game

// The notice's lines: "Game over: 124 points", then the best of the surface's table for the game
// type, on one line when it is no wider than max_width pixels ("Best on Sphere, Traditional:
// 10000 by Alice"), else with the holder on a line of its own ("by Alice"); for an empty table
// "Best on Sphere, Traditional: none yet". The table is the book's; without a surface of the
// catalog only the first line.
struct game_over_text {
  int count = 0;
  char lines[3][160] = {};
};
game_over_text game_over_lines(const finished_game& g, const score_book& book, int max_width,
                               const std::function<int(const char*)>& width);

// Shows the notice. It closes with a key once the steering keys are let go (those held through
// the crash, and their repeats, do not count), or, with auto_restart, by itself after
// game_over_auto_restart_ms. False when it was closed by Escape: with auto_restart, the player
// wants the main menu, not the next game (any other key starts that at once).
bool show_game_over(const finished_game& g, const score_book& book, bool auto_restart);
