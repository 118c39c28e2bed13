// wormgame: the game with one worm and a camera that follows it; the score lines at the bottom.
#pragma once

#include <cstddef>

#include "game/game.h"
#include "game/piece.h"
#include "game/worm.h"

class wormgame : public game {
 public:
  wormgame();

  void draw(BITMAP* target, const camera_rig& camera) const override; // the score lines
  void camera_anchor(point3& p, point3& d, point3& n) const override; // the worm's head
  void hash_state(state_hash& h, bool whole) const override; // and the worm's and piece's

  ::worm worm;   // the player's worm; the concrete modes reset it
  ::piece piece; // what it hunts; the concrete modes place it
};

constexpr int score_line_colour = 1;
constexpr int record_line_colour = 2; // "by YOU!" once the game beats the record

// "Score: %d" at the bottom right and the record to beat at the bottom left of target; for the
// first seconds of a game on "Random", "Surface: <name>" at the top.
void draw_score_lines(const game& g, BITMAP* target);

// The left line's text ("High score: %d by %s", "... by YOU!", or "High score: none yet" on an
// empty table) into out; returns its colour.
int high_score_line(const game& g, char* out, std::size_t size);
