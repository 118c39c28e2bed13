// The high-score tables of a surface: loading, saving, inserting and merging score files.
#pragma once

#include "support/highscore_entry.h"

class playfield;

// All three tables of one surface: [game type][place], place 0 the best.
using score_tables = highscore_entry[game_type_count][highscore_places];
using score_table = highscore_entry[highscore_places];

constexpr int highscore_name_max = 1023; // characters kept of a name, without the terminator
// The longest name the name entry takes; the screens show a longer one (from a file) cut to it.
constexpr int highscore_name_typed = 43;

// The surface's tables, stored in "morli.cfg" under sections named after its key.
void load_scores(playfield& s);
bool save_scores(playfield& s); // true when the tables are safely on the disk
bool score_qualifies(playfield& s, int type, int score);
int insert_score(playfield& s, int type, const char* name, int score, int playtime,
                 std::int64_t time);
// What one merge found: the scores the other file holds (empty places not counted) and how many
// of them joined the tables (the others were there already or too low).
struct merge_count {
  int found = 0;
  int added = 0;
};
// True when merged and saved; adds what it found to *count when one is given.
bool merge_scores(playfield& s, const char* file_name, merge_count* count = nullptr);

// The same operations on a key and its tables, for code that has no surface at hand.
// A null key means tables kept in memory only: never read, written or entered.
void load_score_tables(const char* key, score_tables& tables);
bool save_score_tables(const char* key, const score_tables& tables);
bool table_qualifies(const char* key, const score_table& table, int score);
int insert_into_table(score_table& table, const char* name, int score, int playtime,
                      std::int64_t time);
bool merge_score_tables(const char* key, score_tables& tables, const char* file_name,
                        merge_count* count = nullptr);

// The section that holds table `type` of the surface with this key: "k", "k1" or "k2".
void score_section_name(char (&out)[1024], const char* key, int type);
