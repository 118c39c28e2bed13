// Keeping recordings: the last game's file, the entries' files named by their games' ids, the
// adoption of files named as 1.1.0 names them, and removing those whose entries have left.
#include "scores/replay_files.h"

#include <sys/random.h>

#include <cctype>
#include <cerrno>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <set>
#include <system_error>
#include <vector>

#include "game/finished_game.h"
#include "game/recording_file.h"
#include "platform/clock.h"
#include "platform/whole_file.h"
#include "settings/game_settings.h"

namespace {

constexpr const char* folder_name = "replays";
constexpr const char* suffix = ".replay";
constexpr std::size_t id_digits = 16;

// The first failed write since it was last taken.
std::string failed_path;
int failed_error = 0;

void note_failure(const std::string& path, int error) {
  if (failed_error != 0) return;
  failed_path = path;
  failed_error = error ? error : EIO;
}

// Writes a whole recording file, making the folder first when it is not there.
bool write_replay(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::error_code made;
  std::filesystem::create_directory(replay_folder(), made);
  // Something else by that name shows as the write's own failure ("Not a directory").
  if (made && made.value() != EEXIST) {
    note_failure(path, made.value());
    return false;
  }
  const io_result written = replace_whole_file(path.c_str(), std::string(bytes.begin(), bytes.end()));
  if (!written) note_failure(path, written.error);
  return written.ok();
}

std::string file_in_folder(const std::string& name) { return replay_folder() + "/" + name; }

// "SECTION.ID.replay".
std::string id_file_name(const char* section, std::uint64_t id) {
  char name[1100];
  std::snprintf(name, sizeof name, "%s.%016" PRIx64 "%s", section, id, suffix);
  return name;
}

// 1.1.0's "SECTION-TIME-SCORE.replay" for an entry of the table in `section`.
std::string released_file_name(const char* section, const highscore_entry& e) {
  char name[1100];
  std::snprintf(name, sizeof name, "%s-%lld-%d%s", section, static_cast<long long>(e.time),
                e.score, suffix);
  return name;
}

// Moves past a whole number with an optional minus. False when no digit follows.
bool skip_number(const char*& p) {
  if (*p == '-') ++p;
  if (*p < '0' || *p > '9') return false;
  while (*p >= '0' && *p <= '9') ++p;
  return true;
}

// Whether `name` is "SECTION-TIME-SCORE.replay" for this section, as 1.1.0 matches its files.
bool released_file_of(const std::string& name, const char* section) {
  const std::size_t n = std::strlen(section);
  if (name.compare(0, n, section) != 0 || name.size() <= n || name[n] != '-') return false;
  const char* p = name.c_str() + n + 1;
  return skip_number(p) && *p++ == '-' && skip_number(p) && std::strcmp(p, suffix) == 0;
}

// The id of "SECTION.ID.replay" for this section, or 0 when `name` is no such file.
std::uint64_t id_file_of(const std::string& name, const char* section) {
  const std::size_t n = std::strlen(section);
  const std::size_t length = n + 1 + id_digits + std::strlen(suffix);
  if (name.size() != length || name.compare(0, n, section) != 0 || name[n] != '.' ||
      name.compare(n + 1 + id_digits, std::string::npos, suffix) != 0)
    return 0;
  for (std::size_t i = n + 1; i < n + 1 + id_digits; ++i)
    if (!std::isxdigit(static_cast<unsigned char>(name[i]))) return 0;
  return std::strtoull(name.substr(n + 1, id_digits).c_str(), nullptr, 16);
}

std::string section_of(const char* key, int type) {
  char section[1024];
  score_section_name(section, key, type);
  return section;
}

// The names of the files in the folder; none when there is no folder.
std::set<std::string> files_in_folder() {
  std::set<std::string> names;
  std::error_code failed;
  std::filesystem::directory_iterator files(replay_folder(), failed);
  if (failed) return names;
  for (const auto& file : files) names.insert(file.path().filename().string());
  return names;
}

// The ids of the ghosts that the recordings of the table's entries name, read from their files.
std::set<std::uint64_t> ghosts_named(const char* key, int type, const score_table& table) {
  std::set<std::uint64_t> ids;
  for (const highscore_entry& e : table) {
    if (e.recording == 0 || place_is_empty(e)) continue;
    const std::string path = entry_replay_path(key, type, e.recording);
    const read_recording_info_result r = read_recording_info_file(path.c_str());
    if (r.ok && !r.info.header.ghost.empty()) ids.insert(r.info.header.ghost.id);
  }
  return ids;
}

}  // namespace

std::string replay_folder() {
  const std::string config = config_file_name();
  const std::size_t slash = config.rfind('/');
  return slash == std::string::npos ? folder_name : config.substr(0, slash + 1) + folder_name;
}

std::string last_replay_path() { return file_in_folder(std::string("last") + suffix); }

std::uint64_t fresh_recording_id() {
  std::uint64_t id = 0;
  if (getrandom(&id, sizeof id, 0) != static_cast<ssize_t>(sizeof id)) {
    // No random bytes from the system: the clock, the time and an address, mixed.
    id = static_cast<std::uint64_t>(clock_counter()) ^
         (static_cast<std::uint64_t>(std::time(nullptr)) << 32) ^
         (reinterpret_cast<std::uintptr_t>(&id) >> 4);
    id ^= id >> 33;
    id *= 0xff51afd7ed558ccdull;
    id ^= id >> 33;
  }
  return id ? id : 1;
}

std::string entry_replay_path(const char* key, int type, std::uint64_t id) {
  return file_in_folder(id_file_name(section_of(key, type).c_str(), id));
}

std::string released_replay_path(const char* key, int type, const highscore_entry& e) {
  return file_in_folder(released_file_name(section_of(key, type).c_str(), e));
}

bool entry_has_replay(const char* key, int type, const highscore_entry& e) {
  if (!key || e.recording == 0) return false;
  std::error_code ignored;
  return std::filesystem::is_regular_file(entry_replay_path(key, type, e.recording), ignored);
}

void keep_last_game(const finished_game& g) {
  if (!g.recording_kept()) {
    std::error_code ignored;
    std::filesystem::remove(last_replay_path(), ignored);
    return;
  }
  write_replay(last_replay_path(), g.recording.file_bytes(g.outcome));
}

bool keep_ghost_file(const char* key, int type, std::uint64_t id, const std::string& bytes) {
  if (!key || id == 0) return false;
  const std::string path = entry_replay_path(key, type, id);
  std::error_code ignored;
  if (std::filesystem::exists(path, ignored)) return true;
  return write_replay(path, std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

bool write_entry_replay(const char* key, int type, const finished_game& g,
                        const highscore_entry& e) {
  if (!key || !g.recording_kept() || !g.over() || g.id == 0) return false;
  game_recording r = g.recording;
  recording_entry entry;
  entry.name = e.name;
  entry.end_time = e.time;
  entry.table = section_of(key, type);
  r.set_entry(entry);
  return write_replay(entry_replay_path(key, type, g.id), r.file_bytes(g.outcome));
}

void remove_entry_replay(const char* key, int type, std::uint64_t id) {
  std::error_code ignored;
  std::filesystem::remove(entry_replay_path(key, type, id), ignored);
}

void adopt_released_replays(const char* key, score_tables& tables,
                            std::vector<adopted_replay>& adopted) {
  if (!key) return;
  const std::set<std::string> names = files_in_folder();
  if (names.empty()) return;
  for (int type = 0; type < game_type_count; ++type) {
    const std::string section = section_of(key, type);
    score_table& table = tables[type];
    for (highscore_entry& e : table) {
      if (e.recording != 0 || place_is_empty(e)) continue;
      const std::string name = released_file_name(section.c_str(), e);
      if (names.count(name) == 0) continue;
      int naming = 0; // entries the name fits: only one can take the file
      for (const highscore_entry& other : table)
        if (!place_is_empty(other) && released_file_name(section.c_str(), other) == name) ++naming;
      if (naming != 1) continue;
      const std::uint64_t id = fresh_recording_id();
      const adopted_replay moved{file_in_folder(name), entry_replay_path(key, type, id)};
      std::error_code failed;
      std::filesystem::rename(moved.from, moved.to, failed);
      if (failed) continue;
      e.recording = id;
      adopted.push_back(moved);
    }
  }
}

void put_back_adopted(const std::vector<adopted_replay>& adopted) {
  for (const adopted_replay& a : adopted) {
    std::error_code ignored;
    std::filesystem::rename(a.to, a.from, ignored);
  }
}

void drop_departed_replays(const char* key, const score_tables& tables) {
  if (!key) return;
  std::vector<std::string> departed;
  const std::set<std::string> names = files_in_folder();
  for (int type = 0; type < game_type_count; ++type) {
    const std::string section = section_of(key, type);
    std::set<std::uint64_t> ghosts; // read only when a file would go
    bool ghosts_read = false;
    for (const std::string& name : names) {
      bool listed = false;
      if (const std::uint64_t id = id_file_of(name, section.c_str())) {
        for (const highscore_entry& e : tables[type]) listed = listed || e.recording == id;
        if (!listed && !ghosts_read) {
          ghosts = ghosts_named(key, type, tables[type]);
          ghosts_read = true;
        }
        listed = listed || ghosts.count(id) > 0;
      } else if (released_file_of(name, section.c_str())) {
        for (const highscore_entry& e : tables[type])
          listed = listed || released_file_name(section.c_str(), e) == name;
      } else {
        continue; // not an entry's file of this table
      }
      if (!listed) departed.push_back(file_in_folder(name));
    }
  }
  std::error_code ignored;
  for (const std::string& path : departed) std::filesystem::remove(path, ignored);
}

bool take_replay_save_error(std::string& path, int& error) {
  if (failed_error == 0) return false;
  path = failed_path;
  error = failed_error;
  failed_error = 0;
  failed_path.clear();
  return true;
}
