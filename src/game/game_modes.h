// The three playable modes: Traditional (a standing piece), Hunt (a fleeing prey) and Blind.
#pragma once

#include <memory>

#include "game/wormgame.h"

constexpr double traditional_growth = 0.008; // trail length per point scored
constexpr double hunt_growth = 0.004;

class simplegame : public wormgame {
 public:
  simplegame();
  void reset(std::uint32_t seed) override;
  void update(double frame_time, const steering_input& input) override;
};

// Traditional's rules on a surface that is never shown (the view draws no surface in Blind).
class blindgame : public simplegame {
 public:
  blindgame();
};

class huntgame : public wormgame {
 public:
  huntgame();
  void reset(std::uint32_t seed) override;
  void update(double frame_time, const steering_input& input) override;
};

// A new game object of a type (0 Traditional, 1 Hunt, 2 Blind); null for any other.
std::unique_ptr<wormgame> make_game(int type);

// The steps every mode shares, for a worm game `g` with its piece.
using piece_placement = void (*)(piece&, playfield&, mt_generator&);
void mode_reset(wormgame& g, std::uint32_t seed, piece& p, piece_placement place);
void mode_update(wormgame& g, double frame_time, const steering_input& input, piece& p,
                 double growth, piece_placement place);
