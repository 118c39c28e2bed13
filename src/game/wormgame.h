// wormgame: the game with one worm and a camera that follows it; the score lines at the bottom.
#pragma once

#include <cstddef>

#include "game/game.h"
#include "game/worm.h"

class wormgame : public game {
 public:
  wormgame();

  void update() override; // the camera follows the worm
  void draw() override;   // the score lines

  ::worm worm; // the player's worm; the concrete modes reset it
};

constexpr int score_line_colour = 1;
constexpr int record_line_colour = 2; // "by YOU!" once the game beats the record

// "Score: %d" at the bottom right and the record to beat at the bottom left of screen_buffer.
void draw_score_lines(const game& g);

// The left line's text ("High score: %d by %s", "... by YOU!", or "High score: none yet" on an
// empty table) into out; returns its colour.
int high_score_line(const game& g, char* out, std::size_t size);
