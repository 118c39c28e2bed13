// One place of a high-score table: a plain value that the score book keeps and the tables order.
#pragma once

#include <cstdint>
#include <cstring>

#include "support/game_types.h"

constexpr const char* empty_place_name = "Nobody";

struct highscore_entry {
  char name[1024] = "Nobody"; // zero-terminated; empty_place_name in an empty place
  int score = 0;
  int playtime = 0;           // whole seconds of play
  std::int64_t time = 0;      // when the game ended, seconds since 1970 (UTC); past 2038 too
  std::uint64_t recording = 0; // the id its recording's file is named by; 0: it has none
};

constexpr int highscore_places = 10;

// A place as a new or cleared table holds it: "Nobody", no score, no play time, no date.
inline bool place_is_empty(const highscore_entry& e) {
  return e.score == 0 && e.playtime == 0 && e.time == 0 && std::strcmp(e.name, empty_place_name) == 0;
}
