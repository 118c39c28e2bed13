// The score book: the tables of every surface read from "morli.cfg" at once, saved at once, and
// entered, cleared and merged with the recordings of their entries.
#include "scores/score_book.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

#include "game/finished_game.h"
#include "scores/recording_checks.h"
#include "scores/recording_trust.h"
#include "scores/replay_files.h"
#include "settings/game_settings.h"
#include "support/config_store.h"

namespace {

bool valid_type(int type) { return type >= 0 && type < game_type_count; }

// Only an ordinary file can be a score file. Selecting anything else (a directory, a device,
// a missing file) would at best read nothing and at worst block or leave a new file behind.
bool is_readable_file(const char* file_name) {
  if (!file_name || !*file_name) return false;
  std::error_code error;
  return std::filesystem::is_regular_file(file_name, error) && !error;
}

}  // namespace

score_book::score_book(const std::vector<std::string>& keys) : keys_(keys), surfaces_(keys.size()) {}

score_book::surface_tables* score_book::find(const char* key) {
  if (!key) return nullptr;
  for (std::size_t i = 0; i < keys_.size(); ++i)
    if (keys_[i] == key) return &surfaces_[i];
  return nullptr;
}

const score_book::surface_tables* score_book::find(const char* key) const {
  return const_cast<score_book*>(this)->find(key);
}

score_tables* score_book::change(const char* key) {
  surface_tables* s = find(key);
  if (!s) return nullptr;
  s->changed = true;
  return &s->tables;
}

const score_tables* score_book::tables(const char* key) const {
  const surface_tables* s = find(key);
  return s ? &s->tables : nullptr;
}

const highscore_entry* score_book::best(const char* key, int type) const {
  const score_tables* t = tables(key);
  return t && valid_type(type) ? &(*t)[type][0] : nullptr;
}

bool score_book::qualifies(const char* key, int type, int score) const {
  const score_tables* t = tables(key);
  return t && valid_type(type) && table_qualifies((*t)[type], score);
}

void score_book::read() {
  select_config_file(config_file_name());
  for (std::size_t i = 0; i < keys_.size(); ++i) {
    read_score_tables(keys_[i].c_str(), surfaces_[i].tables);
    surfaces_[i].changed = false;
    surfaces_[i].named = files_named(keys_[i].c_str(), surfaces_[i].tables);
  }
}

void score_book::load() {
  read();
  std::vector<adopted_replay> adopted;
  for (std::size_t i = 0; i < keys_.size(); ++i) {
    const std::size_t before = adopted.size();
    adopt_released_replays(keys_[i].c_str(), surfaces_[i].tables, adopted);
    if (adopted.size() > before) surfaces_[i].changed = true;
  }
  if (adopted.empty() || save_changed(false)) return;
  // The keys that name them are not on the disk: the files keep the names 1.1.0 finds them by.
  put_back_adopted(adopted);
  for (std::size_t i = 0; i < keys_.size(); ++i) {
    surface_tables& s = surfaces_[i];
    for (score_table& table : s.tables)
      for (highscore_entry& e : table) e.recording = 0;
    s.changed = false;
    s.named = files_named(keys_[i].c_str(), s.tables);
  }
}

bool score_book::save() { return save_changed(true); }

bool score_book::save_changed(bool told) {
  // Written over what the file holds now, so the other sections and the settings stay.
  select_config_file(config_file_name());
  bool any = false;
  for (std::size_t i = 0; i < keys_.size(); ++i) {
    if (!surfaces_[i].changed) continue;
    write_score_tables(keys_[i].c_str(), surfaces_[i].tables);
    any = true;
  }
  if (!any) return true;
  // On the disk before this returns, and never half written: a crash or a kill at any moment
  // leaves either the old file or the new one.
  if (!commit_config_file(config_file_name(), told)) return false;
  for (std::size_t i = 0; i < keys_.size(); ++i) {
    surface_tables& s = surfaces_[i];
    if (!s.changed) continue;
    s.changed = false;
    std::vector<std::string> named = files_named(keys_[i].c_str(), s.tables);
    drop_departed_replays(keys_[i].c_str(), s.named, named); // the file on the disk no longer names them
    s.named = std::move(named);
  }
  return true;
}

int score_book::enter(const finished_game& g, const char* name) {
  const char* key = g.surface.c_str();
  surface_tables* s = find(key);
  if (!s || !g.over() || !valid_type(g.type) || !table_qualifies(s->tables[g.type], g.score))
    return -1;
  highscore_entry e = table_entry(g, name);
  // The file first, naming its entry (or the pending file it will be once checked): a key in
  // "morli.cfg" never names a recording that is not there.
  if (store_entry_recording(key, g.type, g, e)) e.recording = g.id;
  const int place = insert_into_table(s->tables[g.type], e);
  s->changed = true;
  if (!save() && e.recording != 0) {
    remove_entry_replay(key, g.type, e.recording); // no entry on the disk names it
    s->tables[g.type][place].recording = 0;
  }
  return place;
}

bool score_book::clear(const char* key, int type) {
  surface_tables* s = find(key);
  if (!s || !valid_type(type)) return false;
  for (highscore_entry& e : s->tables[type]) e = highscore_entry();
  s->changed = true;
  return save();
}

bool score_book::merge(const char* file_name, merge_count* count) {
  if (!is_readable_file(file_name)) return false;
  // Selected as data: the library never learns the other file's name, so it cannot write it.
  if (!select_config_file(file_name)) return false;
  merge_count seen;
  for (std::size_t i = 0; i < keys_.size(); ++i) {
    merge_score_tables(keys_[i].c_str(), surfaces_[i].tables, seen);
    surfaces_[i].changed = true;
  }
  if (count) {
    count->found += seen.found;
    count->added += seen.added;
  }
  return save();
}

bool best_table_replay(const score_book& book, std::string& path) {
  struct candidate {
    const char* key;
    int type;
    const highscore_entry* e;
  };
  std::vector<candidate> found;
  for (const std::string& key : book.keys()) {
    const score_tables& tables = *book.tables(key.c_str());
    for (int type = 0; type < game_type_count; ++type)
      for (const highscore_entry& e : tables[type])
        if (entry_has_replay(key.c_str(), type, e)) found.push_back({key.c_str(), type, &e});
  }
  // The highest score first; of equal scores the earliest, then the order of the tables.
  std::stable_sort(found.begin(), found.end(), [](const candidate& a, const candidate& b) {
    return a.e->score != b.e->score ? a.e->score > b.e->score : a.e->time < b.e->time;
  });
  // Trusted only once checked: those still being checked are passed over this time.
  for (const candidate& c : found)
    if (entry_replay_offered(c.key, c.type, *c.e)) {
      path = entry_replay_path(c.key, c.type, c.e->recording);
      return true;
    }
  return false;
}
