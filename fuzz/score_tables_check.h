// Comparisons of high-score tables shared by the score fuzzers.
#pragma once

#include <cstring>

#include "scores/highscore_table.h"

// Compares score tables entry by entry, the name only up to its terminator. strcmp needs
// terminated names, so names_terminated belongs before same_tables on freshly loaded tables.
inline bool same_entry(const highscore_entry& x, const highscore_entry& y) {
  return std::strcmp(x.name, y.name) == 0 && x.score == y.score && x.playtime == y.playtime &&
         x.time == y.time;
}

inline bool same_tables(const score_tables& a, const score_tables& b) {
  for (int t = 0; t < game_type_count; ++t)
    for (int p = 0; p < highscore_places; ++p)
      if (!same_entry(a[t][p], b[t][p])) return false;
  return true;
}

inline bool names_terminated(const score_tables& tables) {
  // memchr stays within the array, so a name that fills it completely is reported without reading
  // past it.
  for (const score_table& table : tables)
    for (const highscore_entry& e : table)
      if (std::memchr(e.name, '\0', sizeof e.name) == nullptr) return false;
  return true;
}
