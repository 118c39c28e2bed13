// Comparisons of high-score tables shared by the score fuzzers.
#pragma once

#include <cstring>

#include "scores/highscore_table.h"
#include "scores/score_book.h"

// The same entries in the same places, and the same recordings.
inline bool same_tables(const score_tables& a, const score_tables& b) {
  for (int t = 0; t < game_type_count; ++t)
    for (int p = 0; p < highscore_places; ++p)
      if (!same_entry(a[t][p], b[t][p]) || a[t][p].recording != b[t][p].recording) return false;
  return true;
}

// The tables of `key` as a new book reads them from "morli.cfg".
inline void read_book_tables(const char* key, score_tables& out) {
  score_book book({key});
  book.load();
  const score_tables& t = *book.tables(key);
  for (int type = 0; type < game_type_count; ++type)
    for (int p = 0; p < highscore_places; ++p) out[type][p] = t[type][p];
}

inline bool names_terminated(const score_tables& tables) {
  // memchr stays within the array, so a name that fills it completely is reported without reading
  // past it.
  for (const score_table& table : tables)
    for (const highscore_entry& e : table)
      if (std::memchr(e.name, '\0', sizeof e.name) == nullptr) return false;
  return true;
}
