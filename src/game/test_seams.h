// What tests put in place of the game's own choices: the game itself never sets these.
#pragma once

struct game_test_seams {
  // The test-only rules variant (game/game_rules.h) is known: read, played and replayed.
  bool test_rules = false;
};

inline game_test_seams& game_seams() {
  static game_test_seams seams;
  return seams;
}
