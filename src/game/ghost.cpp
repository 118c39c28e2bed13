// The ghost: the replay player stepped by the play time of the game it runs beside.
#include "game/ghost.h"

#include <utility>

#include "game/wormgame.h"

bool ghost::load(game_recording recording, playfield& surface, const recording_outcome& claimed,
                 std::uint64_t id) {
  if (!player_.load(std::move(recording), surface, claimed)) return false;
  name_.id = id;
  name_.checksum = claimed.checksum;
  return true;
}

void ghost::catch_up(std::int64_t play_micros) {
  if (loaded()) player_.play_to(play_micros);
}

int ghost::score() const { return loaded() ? player_.game().score : 0; }
