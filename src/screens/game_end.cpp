// After a game: the game as one value, its recording checked beside the screens, then the name
// entry or the game-over notice; and before the program ends, the checks still under way.
#include "screens/game_end.h"

#include <allegro.h>

#include <cstdint>
#include <ctime>

#include "game/finished_game.h"
#include "game/wormgame.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/input_frame.h"
#include "scores/recording_checks.h"
#include "scores/replay_files.h"
#include "scores/save_report.h"
#include "scores/score_book.h"
#include "screens/game_display.h"
#include "screens/game_over.h"
#include "screens/name_entry.h"
#include "screens/play_loop.h"
#include "screens/table_watch.h"
#include "screens/watch_loop.h"
#include "settings/game_settings.h"

namespace {

// The wait before the program ends, as an opening's: quiet for a second, then its bar.
constexpr int quiet_ms = 1000;
constexpr int refresh_ms = 40;
constexpr const char* checking_line = "Checking the last game's recording...";
constexpr const char* nameless_player = "Player";

std::int64_t elapsed_ms(std::int64_t since) {
  return (clock_counter() - since) / (clock_frequency() / 1000);
}

}  // namespace

finished_game game_ended_now(const game& g) {
  return finished_game_checked_beside(g, std::time(nullptr), fresh_recording_id());
}

bool finish_game(const game& g, score_book& book) {
  const finished_game ended = game_ended_now(g);
  const bool next = show_game_end(ended, book);
  settle_recording_checks(book); // a verdict in by now that differs takes its entry's mark
  report_failed_saves();         // a recording not written, when no name entry has told it
  return next;
}

void keep_paused_game(const game& g) { game_ended_now(g); }

bool show_game_end(const finished_game& g, score_book& book) {
  if (book.qualifies(g.surface.c_str(), g.type, g.score)) {
    enter_high_score(g, book, table_watcher(book));
    return true;
  }
  return show_game_over(g, book, settings_or_defaults().autorestart);
}

const char* unnamed_score_name() {
  const char* last = settings_or_defaults().lastname;
  return last[0] ? last : nameless_player;
}

int keep_finished_game(const finished_game& g, score_book& book, const char* name) {
  return book.enter(g, name);
}

void keep_game_on_the_way_out(wormgame& g, score_book& book) {
  if (!g.running) return;
  const bool ended_by_crash = crashed(g);
  if (ended_by_crash) finish_crashed_game(g);
  // Checked here, not beside: the program ends now, and a check left to a thread would end with
  // it, leaving the recording pending until the next start.
  const finished_game ended = finished_game_of(g, std::time(nullptr), fresh_recording_id());
  if (!ended.verdict.same) tell_recording_not_kept(ended.verdict);
  keep_last_game(ended);
  if (ended_by_crash && book.qualifies(ended.surface.c_str(), ended.type, ended.score))
    keep_finished_game(ended, book, unnamed_score_name());
}

bool finish_recording_checks() {
  const std::int64_t began = clock_counter();
  begin_input_frames(); // the Escape that left the menu is no answer here
  bool all = true;
  while (!wait_for_recording_checks(refresh_ms)) {
    const input_frame& frame = next_input_frame();
    if (frame.close_requested || frame.went_down(KEY_ESC)) {
      all = false;
      break;
    }
    if (elapsed_ms(began) < quiet_ms) continue;
    BITMAP* shown = display_bitmap();
    if (!shown) continue;
    draw_watch_opening(shown, recording_check_progress(), true, checking_line);
    if (shown == screen) present_display();
  }
  stop_recording_checks(); // what is left stays pending for the next run
  return all;
}
