// High-score tables: their sections and keys in the configuration file, insertion and merging.
#include "scores/highscore_table.h"

#include <allegro.h>

#include <cctype>
#include <cerrno>
#include <cinttypes>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

#include "game/finished_game.h"

namespace {

constexpr int config_name_size = 1024; // section and key names are formed in buffers this long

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

// Reads place `place` of `section` from the selected configuration file; no recording yet.
void read_entry(const char* section, int place, highscore_entry& e) {
  char key[config_name_size];
  key_name(key, "name", place);
  set_entry_name(e, get_config_string(section, key, empty_place_name));
  key_name(key, "score", place);
  e.score = read_config_number(section, key);
  key_name(key, "playtime", place);
  e.playtime = read_config_number(section, key);
  key_name(key, "time", place);
  e.time = read_config_wide(section, key);
  e.recording = 0;
}

// "replayP": the id of a place's recording and the entry it was written for.
struct recording_key {
  std::uint64_t id = 0; // 0: no key, or one that does not read as a whole
  int score = 0;
  int playtime = 0;
  std::int64_t time = 0;
  std::string name;

  bool names(const highscore_entry& e) const {
    return id != 0 && score == e.score && playtime == e.playtime && time == e.time &&
           name == e.name;
  }
};

// Moves past spaces, then a whole number in `base` (an optional minus in base 10). False when
// no digit follows or the number does not fit.
template <typename T>
bool take_number(const char*& p, T& out, int base) {
  while (*p == ' ') ++p;
  if (base == 16 ? !std::isxdigit(static_cast<unsigned char>(*p))
                 : !(std::isdigit(static_cast<unsigned char>(*p)) || *p == '-'))
    return false;
  char* end = nullptr;
  errno = 0;
  if (base == 16) {
    const unsigned long long v = std::strtoull(p, &end, 16);
    if (errno || end == p) return false;
    out = static_cast<T>(v);
  } else {
    const long long v = std::strtoll(p, &end, 10);
    if (errno || end == p || v < static_cast<long long>(std::numeric_limits<T>::min()) ||
        v > static_cast<long long>(std::numeric_limits<T>::max()))
      return false;
    out = static_cast<T>(v);
  }
  p = end;
  return true;
}

recording_key read_recording_key(const char* section, int place) {
  char key[config_name_size];
  key_name(key, "replay", place);
  recording_key k;
  const char* p = get_config_string(section, key, nullptr);
  if (!p) return k;
  // The name is the rest of the line; the library gives a value back without spaces at its
  // ends, so an empty name leaves none after the time.
  const bool whole = take_number(p, k.id, 16) && take_number(p, k.score, 10) &&
                     take_number(p, k.playtime, 10) && take_number(p, k.time, 10) &&
                     (*p == '\0' || *p == ' ');
  if (!whole) k.id = 0;
  else if (*p == ' ') k.name = p + 1;
  return k;
}

void write_recording_key(const char* section, int place, const highscore_entry& e) {
  char key[config_name_size];
  key_name(key, "replay", place);
  if (e.recording == 0 || place_is_empty(e)) {
    set_config_string(section, key, nullptr); // none, or none any more
    return;
  }
  char value[96 + sizeof e.name];
  std::snprintf(value, sizeof value, "%016" PRIx64 " %d %d %" PRId64 "%s%s", e.recording, e.score,
                e.playtime, e.time, e.name[0] ? " " : "", e.name);
  set_config_string(section, key, value);
}

// Each place takes the recording of the key that names its entry: its own key, or, where the
// places were moved by a version that keeps them without these keys, the one key elsewhere in
// the table that does. A place whose entry another place holds too takes none: either key could
// be the other game's.
void give_recordings(const recording_key (&keys)[highscore_places], score_table& table) {
  for (int p = 0; p < highscore_places; ++p) {
    highscore_entry& e = table[p];
    if (place_is_empty(e)) continue;
    int naming = 0, alike = 0, found = -1;
    for (int q = 0; q < highscore_places; ++q) {
      if (keys[q].names(e)) {
        ++naming;
        found = q;
      }
      if (same_entry(table[q], e)) ++alike;
    }
    if (alike != 1) continue;
    if (keys[p].names(e)) e.recording = keys[p].id;
    else if (naming == 1) e.recording = keys[found].id;
  }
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
  write_recording_key(section, place, e);
}

bool holds_entry(const score_table& table, const highscore_entry& e) {
  for (const highscore_entry& old : table)
    if (same_entry(old, e)) return true;
  return false;
}

} // namespace

void score_section_name(char (&out)[1024], const char* key, int type) {
  if (type == 0)
    std::snprintf(out, sizeof out, "%s", key ? key : "");
  else
    std::snprintf(out, sizeof out, "%s%d", key ? key : "", type);
}

void set_entry_name(highscore_entry& e, const char* name) {
  static_assert(sizeof(highscore_entry::name) == highscore_name_max + 1, "name buffer size");
  if (!name) name = "";
  std::size_t n = std::strlen(name);
  if (n > static_cast<std::size_t>(highscore_name_max)) n = highscore_name_max;
  std::memmove(e.name, name, n);
  e.name[n] = '\0';
}

highscore_entry table_entry(const finished_game& g, const char* name) {
  highscore_entry e;
  set_entry_name(e, name);
  e.score = g.score;
  e.playtime = static_cast<int>(std::trunc(g.play_time));
  e.time = g.end_time;
  return e;
}

bool table_qualifies(const score_table& table, int score) {
  return score > table[highscore_places - 1].score;
}

int insert_into_table(score_table& table, const highscore_entry& e) {
  int place = 0;
  while (place < highscore_places && !(table[place].score < e.score)) ++place;
  if (place == highscore_places) return -1;
  const highscore_entry entered = e; // e may be a place of this table
  for (int p = highscore_places - 1; p > place; --p) table[p] = table[p - 1];
  table[place] = entered;
  return place;
}

bool same_entry(const highscore_entry& a, const highscore_entry& b) {
  return a.score == b.score && a.playtime == b.playtime && a.time == b.time &&
         std::strcmp(a.name, b.name) == 0;
}

void read_score_tables(const char* key, score_tables& tables) {
  char section[config_name_size];
  for (int type = 0; type < game_type_count; ++type) {
    score_section_name(section, key, type);
    recording_key keys[highscore_places];
    for (int place = 0; place < highscore_places; ++place) {
      read_entry(section, place, tables[type][place]);
      keys[place] = read_recording_key(section, place);
    }
    give_recordings(keys, tables[type]);
  }
}

void write_score_tables(const char* key, const score_tables& tables) {
  char section[config_name_size];
  for (int type = 0; type < game_type_count; ++type) {
    score_section_name(section, key, type);
    for (int place = 0; place < highscore_places; ++place) write_entry(section, place, tables[type][place]);
  }
}

void merge_score_tables(const char* key, score_tables& tables, merge_count& count) {
  char section[config_name_size];
  highscore_entry other;
  const highscore_entry empty_place;
  for (int type = 0; type < game_type_count; ++type) {
    score_section_name(section, key, type);
    bool table_full = false; // the rest of the other table is lower still: only counted
    for (int place = 0; place < highscore_places; ++place) {
      read_entry(section, place, other); // another player's recordings are not here
      const bool a_score = !same_entry(other, empty_place);
      if (a_score) ++count.found;
      if (table_full || holds_entry(tables[type], other)) continue;
      if (insert_into_table(tables[type], other) < 0)
        table_full = true;
      else if (a_score)
        ++count.added;
    }
  }
}
