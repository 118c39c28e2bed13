// Version 1.1.0's own way with "morli.cfg" and "replays/", for tests of what it makes of the
// files this version writes: its tables are four keys a place ("nameP", "scoreP", "playtimeP",
// "timeP") and it knows no other; it inserts a score before the first lower one, writes all
// three tables of the surface back (every other key stays as the file had it), and then
// removes every "SECTION-TIME-SCORE.replay" of the surface that its tables do not list.
#pragma once

#include <allegro.h>

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "scores/highscore_table.h"
#include "support/config_store.h"

struct released_entry {
  std::string name = "Nobody";
  int score = 0, playtime = 0;
  std::int64_t time = 0;
};
using released_table = std::vector<released_entry>; // ten places

inline std::string released_key(const char* stem, int place) {
  return stem + std::to_string(place);
}

// One table as 1.1.0 reads it from the selected configuration.
inline released_table read_released_table(const char* section) {
  released_table t(highscore_places);
  for (int p = 0; p < highscore_places; ++p) {
    t[p].name = get_config_string(section, released_key("name", p).c_str(), "Nobody");
    const char* text = get_config_string(section, released_key("score", p).c_str(), nullptr);
    t[p].score = text ? std::atoi(text) : 0;
    text = get_config_string(section, released_key("playtime", p).c_str(), nullptr);
    t[p].playtime = text ? std::atoi(text) : 0;
    text = get_config_string(section, released_key("time", p).c_str(), nullptr);
    t[p].time = text ? std::strtoll(text, nullptr, 0) : 0;
  }
  return t;
}

inline void write_released_table(const char* section, const released_table& t) {
  for (int p = 0; p < highscore_places; ++p) {
    set_config_string(section, released_key("name", p).c_str(), t[p].name.c_str());
    set_config_int(section, released_key("score", p).c_str(), t[p].score);
    set_config_int(section, released_key("playtime", p).c_str(), t[p].playtime);
    char text[24];
    std::snprintf(text, sizeof text, "%" PRId64, t[p].time);
    set_config_string(section, released_key("time", p).c_str(), text);
  }
}

inline std::string released_file_name(const char* section, const released_entry& e) {
  return std::string(section) + "-" + std::to_string(e.time) + "-" + std::to_string(e.score) +
         ".replay";
}

// 1.1.0's clean-up after a save of the surface's tables.
inline void drop_as_released(const char* key, const released_table (&tables)[game_type_count]) {
  std::error_code failed;
  std::vector<std::filesystem::path> departed;
  for (const auto& file : std::filesystem::directory_iterator("replays", failed)) {
    const std::string name = file.path().filename().string();
    for (int type = 0; type < game_type_count; ++type) {
      char section[1024];
      score_section_name(section, key, type);
      const std::size_t n = std::strlen(section);
      // SECTION-NUMBER-NUMBER.replay, as 1.1.0 matches it
      if (name.compare(0, n, section) != 0 || name.size() <= n || name[n] != '-') continue;
      const char* p = name.c_str() + n + 1;
      auto number = [&p] {
        if (*p == '-') ++p;
        if (*p < '0' || *p > '9') return false;
        while (*p >= '0' && *p <= '9') ++p;
        return true;
      };
      if (!(number() && *p++ == '-' && number() && std::strcmp(p, ".replay") == 0)) continue;
      bool listed = false;
      for (const released_entry& e : tables[type]) listed = listed || released_file_name(section, e) == name;
      if (!listed) departed.push_back(file.path());
    }
  }
  for (const auto& path : departed) std::filesystem::remove(path, failed);
}

// A game of 1.1.0 entering table `type` of the surface with this key in "morli.cfg": the
// place it took, or -1. Its own recording is not kept (1.1.0 would name it by time and score).
inline int insert_as_released(const char* key, int type, const char* name, int score,
                              int playtime, std::int64_t time) {
  select_config_file("morli.cfg");
  released_table tables[game_type_count];
  char section[1024];
  for (int t = 0; t < game_type_count; ++t) {
    score_section_name(section, key, t);
    tables[t] = read_released_table(section);
  }
  released_table& table = tables[type];
  int place = 0;
  while (place < highscore_places && !(table[place].score < score)) ++place;
  if (place < highscore_places) {
    for (int p = highscore_places - 1; p > place; --p) table[p] = table[p - 1];
    table[place] = released_entry{name, score, playtime, time};
  }
  for (int t = 0; t < game_type_count; ++t) {
    score_section_name(section, key, t);
    write_released_table(section, tables[t]);
  }
  if (!commit_config_file("morli.cfg")) return -1;
  drop_as_released(key, tables);
  return place < highscore_places ? place : -1;
}
