// One place of a high-score table: a plain value that the surfaces keep and the tables order.
#pragma once

#include <cstdint>

#include "support/game_types.h"

struct highscore_entry {
  char name[1024] = "Nobody"; // zero-terminated; "Nobody" in an empty place
  int score = 0;
  int playtime = 0;           // whole seconds of play
  std::int64_t time = 0;      // when the game ended, seconds since 1970 (UTC); past 2038 too
};

constexpr int highscore_places = 10;
