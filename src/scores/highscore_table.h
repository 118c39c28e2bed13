// The high-score tables of one surface: their places, the sections and keys they are kept under
// in a configuration file, insertion and the merging rule.
#pragma once

#include <cstdint>

#include "support/highscore_entry.h"

struct finished_game;

// All three tables of one surface: [game type][place], place 0 the best.
using score_tables = highscore_entry[game_type_count][highscore_places];
using score_table = highscore_entry[highscore_places];

constexpr int highscore_name_max = 1023; // characters kept of a name, without the terminator
// The longest name the name entry takes; the screens show a longer one (from a file) cut to it.
constexpr int highscore_name_typed = 43;

// The section that holds table `type` of the surface with this key: "k", "k1" or "k2".
void score_section_name(char (&out)[1024], const char* key, int type);

// The entry a finished game makes under `name` (cut to highscore_name_max characters; null is
// ""): its score, its whole seconds of play and when it ended, no recording yet.
highscore_entry table_entry(const finished_game& g, const char* name);
void set_entry_name(highscore_entry& e, const char* name);

// Whether a score earns a place: it beats the lowest place.
bool table_qualifies(const score_table& table, int score);
// Puts e before the first place with a lower score, moving the places below down one (the last
// one leaves). The place it took, or -1 when it earns none.
int insert_into_table(score_table& table, const highscore_entry& e);
// Two places hold the same game: the same name, score, play time and time.
bool same_entry(const highscore_entry& a, const highscore_entry& b);

// The tables of the surface with this key in the configuration file selected now
// (support/config_store.h), and written into it. Each place is four keys, "nameP", "scoreP",
// "playtimeP" and "timeP"; a place with a recording also has "replayP = ID SCORE PLAYTIME TIME
// NAME": the id in 16 hexadecimal digits, then the entry it belongs to. A version that does not
// know that key moves the places without it: a key that no longer names the entry in its place
// is then followed only to the one place that holds that entry, else ignored, never taken for
// another game.
void read_score_tables(const char* key, score_tables& tables);
void write_score_tables(const char* key, const score_tables& tables);

// What one merge found: the scores the other file holds (empty places not counted) and how many
// of them joined the tables (the others were there already or too low).
struct merge_count {
  int found = 0;
  int added = 0;
};
// Merges the tables of this key in the configuration file selected now (another player's) into
// `tables`: place by place, in the file's order, an entry the table already holds is skipped and
// the first one that earns no place ends that table's merge (the rest is only counted). Merged
// entries bring no recording. Adds what it found to `count`.
void merge_score_tables(const char* key, score_tables& tables, merge_count& count);
