// A table place made to order: a name (cut as the tables cut it), a score, whole seconds of play
// and when its game ended, without a recording.
#pragma once

#include <cstdint>

#include "scores/highscore_table.h"

inline highscore_entry score_entry(const char* name, int score, int playtime, std::int64_t time) {
  highscore_entry e;
  set_entry_name(e, name);
  e.score = score;
  e.playtime = playtime;
  e.time = time;
  return e;
}
