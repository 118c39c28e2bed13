// Keeping recordings: the last game's file, the waiting recording of a game that may enter a
// table, the entries' files, and removing those whose entries have left their tables.
#include "scores/replay_files.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/whole_file.h"
#include "playfields/catalog.h"
#include "settings/game_settings.h"

namespace {

constexpr const char* folder_name = "replays";
constexpr const char* suffix = ".replay";

// The recording of the game that ended last, until its entry takes it.
struct waiting_recording {
  bool active = false;
  std::string key;
  int type = 0;
  int score = 0;
  std::string bytes;
};
waiting_recording waiting;

// The first failed write since it was last taken.
std::string failed_path;
int failed_error = 0;

void note_failure(const std::string& path, int error) {
  if (failed_error != 0) return;
  failed_path = path;
  failed_error = error ? error : EIO;
}

// Writes a whole recording file, making the folder first when it is not there.
void write_replay(const std::string& path, const std::string& bytes) {
  std::error_code made;
  std::filesystem::create_directory(replay_folder(), made);
  // Something else by that name shows as the write's own failure ("Not a directory").
  if (made && made.value() != EEXIST) {
    note_failure(path, made.value());
    return;
  }
  const io_result written = replace_whole_file(path.c_str(), bytes);
  if (!written) note_failure(path, written.error);
}

std::string file_in_folder(const std::string& name) { return replay_folder() + "/" + name; }

// "SECTION-TIME-SCORE.replay" for an entry of the table in `section`.
std::string entry_file_name(const char* section, const highscore_entry& e) {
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

// Whether `name` is "SECTION-TIME-SCORE.replay" for this section.
bool entry_file_of(const std::string& name, const char* section) {
  const std::size_t n = std::strlen(section);
  if (name.compare(0, n, section) != 0 || name.size() <= n || name[n] != '-') return false;
  const char* p = name.c_str() + n + 1;
  return skip_number(p) && *p++ == '-' && skip_number(p) && std::strcmp(p, suffix) == 0;
}

}  // namespace

std::string replay_folder() {
  const std::string config = config_file_name();
  const std::size_t slash = config.rfind('/');
  return slash == std::string::npos ? folder_name : config.substr(0, slash + 1) + folder_name;
}

std::string last_replay_path() { return file_in_folder(std::string("last") + suffix); }

std::string entry_replay_path(const char* key, int type, const highscore_entry& e) {
  char section[1024];
  score_section_name(section, key, type);
  return file_in_folder(entry_file_name(section, e));
}

bool entry_has_replay(const char* key, int type, const highscore_entry& e) {
  if (!key) return false;
  std::error_code ignored;
  return std::filesystem::is_regular_file(entry_replay_path(key, type, e), ignored);
}

void keep_last_recording(const std::string& bytes, const char* key, int type, int score,
                         bool finished) {
  waiting = waiting_recording{};
  write_replay(last_replay_path(), bytes);
  if (!finished || !key) return; // a game left while paused enters no table
  waiting.active = true;
  waiting.key = key;
  waiting.type = type;
  waiting.score = score;
  waiting.bytes = bytes;
}

void forget_last_recording() {
  waiting = waiting_recording{};
  std::error_code ignored;
  std::filesystem::remove(last_replay_path(), ignored);
}

void file_entry_replay(const char* key, int type, const highscore_entry& e) {
  if (!waiting.active || !key || waiting.key != key || waiting.type != type ||
      waiting.score != e.score)
    return;
  write_replay(entry_replay_path(key, type, e), waiting.bytes);
  waiting = waiting_recording{};
}

void drop_departed_replays(const char* key, const score_tables& tables) {
  if (!key) return;
  std::error_code failed;
  std::filesystem::directory_iterator files(replay_folder(), failed);
  if (failed) return; // no folder, no files to drop
  char sections[game_type_count][1024];
  for (int type = 0; type < game_type_count; ++type) score_section_name(sections[type], key, type);
  std::vector<std::filesystem::path> departed;
  for (const auto& file : files) {
    const std::string name = file.path().filename().string();
    for (int type = 0; type < game_type_count; ++type) {
      if (!entry_file_of(name, sections[type])) continue;
      bool listed = false;
      for (const highscore_entry& e : tables[type]) listed = listed || entry_file_name(sections[type], e) == name;
      if (!listed) departed.push_back(file.path());
    }
  }
  for (const auto& path : departed) std::filesystem::remove(path, failed);
}

bool best_table_replay(std::string& path) {
  const highscore_entry* best = nullptr;
  for (int i = 0; i < playfield_count && playfields[i]; ++i) {
    const playfield& s = *playfields[i];
    for (int type = 0; type < game_type_count; ++type)
      for (const highscore_entry& e : s.scores[type]) {
        const bool better = !best || e.score > best->score ||
                            (e.score == best->score && e.time < best->time);
        if (!better || !entry_has_replay(s.key, type, e)) continue;
        best = &e;
        path = entry_replay_path(s.key, type, e);
      }
  }
  return best != nullptr;
}

bool take_replay_save_error(std::string& path, int& error) {
  if (failed_error == 0) return false;
  path = failed_path;
  error = failed_error;
  failed_error = 0;
  failed_path.clear();
  return true;
}
