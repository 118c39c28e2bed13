// Watching a table's recording: open it, watch it under its line, let go of the keys.
#include "screens/table_watch.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "game/replay.h"
#include "game/replay_player.h"
#include "gui/notice.h"
#include "platform/input_frame.h"
#include "playfields/playfield.h"
#include "scores/replay_files.h"
#include "scores/score_book.h"
#include "screens/look_settings.h"
#include "screens/watch_loop.h"
#include "settings/game_settings.h"
#include "support/game_types.h"

namespace {

// Opens a table entry's recording, plays it through watch_replay and puts the line "Replay: name,
// score" over it. A recording that fails to open or is refused while playing ends in a notice with
// the reason. The line for a file given by path comes from the book's entry that keeps that file,
// or else from the surface and game type.
constexpr std::size_t line_size = 1200; // "Replay: ", a 1023-character name and a score

// "Replay: Alice, 124".
void format_replay_line(char* out, std::size_t size, const char* name, int score) {
  std::snprintf(out, size, "Replay: %s, %d", name, score);
}

// Compares the files themselves, so two spellings of one path match. An error, such as a missing
// file, counts as different.
bool same_file(const std::string& a, const char* b) {
  std::error_code failed;
  return std::filesystem::equivalent(a, b, failed) && !failed;
}

void watch_table_entry(const highscore_entry* record, const char* path, const highscore_entry& e) {
  replay_player player;
  std::string reason;
  if (!open_for_watching(path, mesh_from_settings(settings_or_defaults()), player, reason)) {
    const std::string text = std::string("Cannot watch this game: ") + reason;
    show_notice({text.c_str()});
    return;
  }
  char line[line_size];
  format_replay_line(line, sizeof line, e.name, e.score);
  // The view only borrows line and e.name, so both must last until watch_replay returns.
  watch_view shown;
  shown.line = line;
  shown.record = record;
  shown.player = e.name;
  replay_check check;
  // The check is filled in only when the replay is refused.
  if (watch_replay(player, shown, &check) == watch_end::refused) {
    const std::string text = "Cannot watch this game: it " + replay_verdict(check);
    show_notice({text.c_str()});
  }
  // An Escape or any key still held when watching ends must not reach the screen that follows
  // (held, it would repeat there).
  wait_for_let_go(all_keys());
}

}  // namespace

replay_watcher table_watcher(const score_book& book) {
  // The record is looked up at each watch, so it is the book's best at that time.
  return [&book](const char* path, const playfield& s, int type, const highscore_entry& e) {
    watch_table_entry(book.best(s.key, type), path, e);
  };
}

std::string command_line_replay_line(const char* path, const score_book& book, const playfield& s,
                                     int type, int score) {
  char line[line_size];
  const score_tables* tables = book.tables(s.key);
  // The type indexes the tables, so it is range-checked first.
  if (tables && type >= 0 && type < game_type_count)
    for (const highscore_entry& e : (*tables)[type])
      if (!place_is_empty(e) &&
          ((e.recording && same_file(entry_replay_path(s.key, type, e.recording), path)) ||
           same_file(released_replay_path(s.key, type, e), path))) {
        // The first matching entry gives the line.
        format_replay_line(line, sizeof line, e.name, e.score);
        return line;
      }
  // Half the line's size leaves room for "Replay: " and the score, even when a long surface name
  // is cut.
  char what[line_size / 2];
  std::snprintf(what, sizeof what, "%s, %s", s.name ? s.name : "", game_type_name(type));
  format_replay_line(line, sizeof line, what, score);
  return line;
}
