// Races: opening a ghost's file, choosing the ghost a new game races, the race asked for, and the
// ghost a raced game's recording names.
#include "screens/ghost_race.h"

#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

#include "game/replay.h"
#include "game/state_hash.h"
#include "game/wormgame.h"
#include "gui/notice.h"
#include "playfields/playfield.h"
#include "scores/replay_files.h"
#include "scores/score_book.h"
#include "screens/look_settings.h"

namespace {

// An id for a file from elsewhere: its bytes hashed, never 0.
std::uint64_t id_of_bytes(const std::string& bytes) {
  state_hash h;
  h.add_bytes(bytes.data(), bytes.size());
  return h.value() ? h.value() : 1;
}

// The one race asked for and not yet started.
race_file requested;
bool requested_now = false;

}  // namespace

race_file open_race_file(const char* path, std::uint64_t id) {
  race_file f;
  f.path = path ? path : "";
  f.opened = open_recording_file(f.path.c_str(), &f.bytes);
  if (!f.opened.ok) {
    f.reason = f.opened.reason;
    return f;
  }
  // A sealed file is whole once it opens; one of 1.1.0's only once its replay ends as it says,
  // as a play mark asks of it (recording_file_soundness).
  if (f.opened.recording.header().format < 2) {
    const replay_check check =
        check_recording(f.opened.recording, *f.opened.surface, f.opened.outcome);
    if (!check.same) {
      f.reason = replay_verdict(check);
      return f;
    }
  }
  f.id = id ? id : id_of_bytes(f.bytes);
  f.ok = true;
  return f;
}

void ghost_race::follow(int micros) {
  play_micros += micros;
  runner.catch_up(play_micros);
}

ghost_sight ghost_race::sight() const {
  ghost_sight s;
  if (!runner.loaded()) return s;
  s.game = &runner.game();
  s.gone = runner.gone();
  s.hidden = hidden;
  return s;
}

std::unique_ptr<ghost_race> start_race(race_file& f) {
  if (!f.ok) return nullptr;
  playfield& surface = *f.opened.surface;
  if (!surface.prepared) surface.prepare(mesh_from_settings(settings_or_defaults()));
  const recording_header& h = f.opened.recording.header();
  keep_ghost_file(surface.key, h.type, f.id, f.bytes); // failing, the race is only not kept
  auto race = std::make_unique<ghost_race>();
  const recording_outcome claimed = f.opened.outcome;
  if (!race->runner.load(std::move(f.opened.recording), surface, claimed, f.id)) return nullptr;
  return race;
}

void begin_race(wormgame& g, const ghost_race& race) {
  g.reset(race.runner.game().seed);
  g.recording.set_ghost(race.runner.name());
}

bool chosen_race(const score_book& book, const char* key, int type, int choice,
                 const char* lastname, race_file& out) {
  const score_tables* tables = book.tables(key);
  if (!tables || type < 0 || type >= game_type_count) return false;
  if (choice != ghost_your_best && choice != ghost_table_best) return false;
  if (choice == ghost_your_best && (!lastname || !*lastname)) return false;
  for (const highscore_entry& e : (*tables)[type]) { // the best first
    if (choice == ghost_your_best && std::strcmp(e.name, lastname) != 0) continue;
    if (!entry_has_replay(key, type, e)) continue;
    race_file f = open_race_file(entry_replay_path(key, type, e.recording).c_str(), e.recording);
    if (!f.ok) continue; // a damaged file is no ghost: the next best is
    out = std::move(f);
    return true;
  }
  return false;
}

void request_race(race_file f) {
  requested = std::move(f);
  requested_now = requested.ok;
}

bool race_requested() { return requested_now; }

bool take_requested_race(race_file& out) {
  if (!requested_now) return false;
  out = std::move(requested);
  requested = race_file();
  requested_now = false;
  return true;
}

replay_racer table_racer() {
  return [](const char* path, const playfield&, int, const highscore_entry& e) {
    race_file f = open_race_file(path, e.recording);
    if (!f.ok) {
      const std::string text = "Cannot race this game: " + f.reason;
      show_notice({text.c_str()});
      return false;
    }
    request_race(std::move(f));
    return true;
  };
}

bool open_named_ghost(const recording_header& raced, ghost& g) {
  if (raced.ghost.empty() || raced.surface.empty()) return false;
  const std::string path = entry_replay_path(raced.surface.c_str(), raced.type, raced.ghost.id);
  std::error_code failed;
  if (!std::filesystem::is_regular_file(path, failed)) return false;
  opened_recording opened = open_recording_file(path.c_str());
  if (!opened.ok || opened.outcome.checksum != raced.ghost.checksum ||
      opened.recording.header().type != raced.type ||
      opened.recording.header().surface != raced.surface)
    return false;
  const recording_outcome claimed = opened.outcome;
  return g.load(std::move(opened.recording), *opened.surface, claimed, raced.ghost.id);
}
