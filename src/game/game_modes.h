// The three playable modes: Traditional (a standing piece), Hunt (a fleeing prey) and Blind.
#pragma once

#include "game/piece.h"
#include "game/wormgame.h"

constexpr double traditional_growth = 0.008; // trail length per point scored
constexpr double hunt_growth = 0.004;

class simplegame : public wormgame {
 public:
  simplegame();
  void reset() override;
  void update() override;
  void draw() override;

  ::piece piece;
};

class blindgame : public simplegame {
 public:
  blindgame();
  void draw() override; // the stars, the worm and the piece, but never the surface
};

class huntgame : public wormgame {
 public:
  huntgame();
  void reset() override;
  void update() override;
  void draw() override;

  ::piece piece;
};

// The steps every mode shares, for a worm game `g` with its piece.
using piece_placement = void (*)(piece&);
void mode_reset(wormgame& g, piece& p, piece_placement place);
void mode_update(wormgame& g, piece& p, double growth, piece_placement place);
void mode_draw(wormgame& g, const piece& p, bool with_surface);
