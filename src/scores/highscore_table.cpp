// High-score tables: their sections and keys in the configuration file, insertion and merging.
#include "scores/highscore_table.h"

#include <allegro.h>

#include <cinttypes>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "scores/replay_files.h"
#include "settings/game_settings.h"
#include "support/config_store.h"

namespace {

constexpr int config_name_size = 1024; // section and key names are formed in buffers this long

void copy_name(char (&out)[1024], const char* name) {
  static_assert(sizeof(highscore_entry::name) == highscore_name_max + 1, "name buffer size");
  if (!name) name = "";
  std::size_t n = std::strlen(name);
  if (n > static_cast<std::size_t>(highscore_name_max)) n = highscore_name_max;
  std::memcpy(out, name, n);
  out[n] = '\0';
}

void key_name(char (&out)[config_name_size], const char* stem, int place) {
  std::snprintf(out, sizeof out, "%s%d", stem, place);
}

// Like get_config_int, but 64 bits wide; a number beyond them saturates instead of wrapping.
std::int64_t read_config_wide(const char* section, const char* key) {
  const char* text = get_config_string(section, key, nullptr);
  if (!text || !*text) return 0;
  return std::strtoll(text, nullptr, 0);
}

// The same, saturating at the int range.
int read_config_number(const char* section, const char* key) {
  const std::int64_t value = read_config_wide(section, key);
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

// The decimal text set_config_int writes, for any 64-bit number.
void write_config_wide(const char* section, const char* key, std::int64_t value) {
  char text[24];
  std::snprintf(text, sizeof text, "%" PRId64, value);
  set_config_string(section, key, text);
}

// Reads place `place` of `section` from the selected configuration file.
void read_entry(const char* section, int place, highscore_entry& e) {
  char key[config_name_size];
  key_name(key, "name", place);
  copy_name(e.name, get_config_string(section, key, empty_place_name));
  key_name(key, "score", place);
  e.score = read_config_number(section, key);
  key_name(key, "playtime", place);
  e.playtime = read_config_number(section, key);
  key_name(key, "time", place);
  e.time = read_config_wide(section, key);
}

void write_entry(const char* section, int place, const highscore_entry& e) {
  char key[config_name_size];
  key_name(key, "name", place);
  set_config_string(section, key, e.name);
  key_name(key, "score", place);
  set_config_int(section, key, e.score);
  key_name(key, "playtime", place);
  set_config_int(section, key, e.playtime);
  key_name(key, "time", place);
  write_config_wide(section, key, e.time);
}

bool same_entry(const highscore_entry& a, const highscore_entry& b) {
  return a.score == b.score && a.playtime == b.playtime && a.time == b.time &&
         std::strcmp(a.name, b.name) == 0;
}

bool holds_entry(const score_table& table, const highscore_entry& e) {
  for (const highscore_entry& old : table)
    if (same_entry(old, e)) return true;
  return false;
}

// Only an ordinary file can be a score file. Selecting anything else (a directory, a device,
// a missing file) would at best read nothing and at worst block or leave a new file behind.
bool is_readable_file(const char* file_name) {
  if (!file_name || !*file_name) return false;
  std::error_code error;
  return std::filesystem::is_regular_file(file_name, error) && !error;
}

} // namespace

void score_section_name(char (&out)[1024], const char* key, int type) {
  if (type == 0)
    std::snprintf(out, sizeof out, "%s", key ? key : "");
  else
    std::snprintf(out, sizeof out, "%s%d", key ? key : "", type);
}

void load_score_tables(const char* key, score_tables& tables) {
  if (!key) {
    for (score_table& table : tables)
      for (highscore_entry& e : table) e = highscore_entry{};
    return;
  }
  select_config_file(config_file_name());
  char section[config_name_size];
  for (int type = 0; type < game_type_count; ++type) {
    score_section_name(section, key, type);
    for (int place = 0; place < highscore_places; ++place) read_entry(section, place, tables[type][place]);
  }
}

bool save_score_tables(const char* key, const score_tables& tables) {
  if (!key) return false;
  // Written over what the file holds now, so the other surfaces' tables and the settings stay.
  select_config_file(config_file_name());
  char section[config_name_size];
  for (int type = 0; type < game_type_count; ++type) {
    score_section_name(section, key, type);
    for (int place = 0; place < highscore_places; ++place) write_entry(section, place, tables[type][place]);
  }
  // On the disk before this returns, and never half written: a crash or a kill at any moment
  // leaves either the old file or the new one.
  if (!commit_config_file(config_file_name())) return false;
  drop_departed_replays(key, tables); // only once the file no longer lists their entries
  return true;
}

bool table_qualifies(const char* key, const score_table& table, int score) {
  return key && score > table[highscore_places - 1].score;
}

int insert_into_table(score_table& table, const char* name, int score, int playtime,
                      std::int64_t time) {
  int place = 0;
  while (place < highscore_places && !(table[place].score < score)) ++place;
  if (place == highscore_places) return -1;
  for (int p = highscore_places - 1; p > place; --p) table[p] = table[p - 1];
  highscore_entry& e = table[place];
  copy_name(e.name, name);
  e.score = score;
  e.playtime = playtime;
  e.time = time;
  return place;
}

bool merge_score_tables(const char* key, score_tables& tables, const char* file_name,
                        merge_count* count) {
  if (!key || !is_readable_file(file_name)) return false;
  // Selected as data: the library never learns the other file's name, so it cannot write it.
  if (!select_config_file(file_name)) return false;
  char section[config_name_size];
  highscore_entry other;
  const highscore_entry empty_place;
  merge_count seen;
  for (int type = 0; type < game_type_count; ++type) {
    score_section_name(section, key, type);
    bool table_full = false; // the rest of the other table is lower still: only counted
    for (int place = 0; place < highscore_places; ++place) {
      read_entry(section, place, other);
      const bool a_score = !same_entry(other, empty_place);
      if (a_score) ++seen.found;
      if (table_full || holds_entry(tables[type], other)) continue;
      if (insert_into_table(tables[type], other.name, other.score, other.playtime, other.time) < 0)
        table_full = true;
      else if (a_score)
        ++seen.added;
    }
  }
  if (count) {
    count->found += seen.found;
    count->added += seen.added;
  }
  return save_score_tables(key, tables);
}
