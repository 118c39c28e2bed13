// wormgame: the game with one worm and the piece it hunts.
#pragma once

#include "game/game.h"
#include "game/piece.h"
#include "game/worm.h"

class wormgame : public game {
 public:
  wormgame();

  void hash_state(state_hash& h, bool whole) const override; // and the worm's and piece's

  ::worm worm;   // the player's worm; the concrete modes reset it
  ::piece piece; // what it hunts; the concrete modes place it
};
