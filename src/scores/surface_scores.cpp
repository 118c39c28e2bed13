// The high-score operations on a surface: its key names the sections, its scores are the tables.
#include "playfields/playfield.h"
#include "scores/highscore_table.h"
#include "scores/replay_files.h"

namespace {

bool valid_type(int type) { return type >= 0 && type < game_type_count; }

} // namespace

void load_scores(playfield& s) { load_score_tables(s.key, s.scores); }

bool save_scores(playfield& s) { return save_score_tables(s.key, s.scores); }

bool score_qualifies(playfield& s, int type, int score) {
  return valid_type(type) && table_qualifies(s.key, s.scores[type], score);
}

int insert_score(playfield& s, int type, const char* name, int score, int playtime,
                 std::int64_t time) {
  if (!valid_type(type)) return -1;
  const int place = insert_into_table(s.scores[type], name, score, playtime, time);
  if (place >= 0) file_entry_replay(s.key, type, s.scores[type][place]); // the game's recording
  return place;
}

bool merge_scores(playfield& s, const char* file_name, merge_count* count) {
  return merge_score_tables(s.key, s.scores, file_name, count);
}
