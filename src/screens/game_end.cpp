// After a game: the game as one value, its recording kept, then the name entry or the game-over
// notice.
#include "screens/game_end.h"

#include <cstdio>
#include <ctime>

#include "game/finished_game.h"
#include "game/wormgame.h"
#include "scores/replay_files.h"
#include "scores/save_report.h"
#include "scores/score_book.h"
#include "screens/game_over.h"
#include "screens/name_entry.h"
#include "screens/play_loop.h"
#include "screens/table_watch.h"
#include "settings/game_settings.h"

namespace {
constexpr const char* nameless_player = "Player";
}  // namespace

finished_game game_ended_now(const game& g) {
  return finished_game_of(g, std::time(nullptr), fresh_recording_id());
}

bool finish_game(const game& g, score_book& book) {
  const finished_game ended = game_ended_now(g);
  if (!ended.verdict.same)
    std::fprintf(stderr, "morli: this game's recording %s when replayed; it is not kept\n",
                 replay_verdict(ended.verdict).c_str());
  keep_last_game(ended);
  const bool next = show_game_end(ended, book);
  report_failed_saves(); // a recording not written, when no name entry has told it
  return next;
}

void keep_paused_game(const game& g) { keep_last_game(game_ended_now(g)); }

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
  if (!crashed(g)) {
    keep_paused_game(g);
    return;
  }
  finish_crashed_game(g);
  const finished_game ended = game_ended_now(g);
  keep_last_game(ended);
  if (book.qualifies(ended.surface.c_str(), ended.type, ended.score))
    keep_finished_game(ended, book, unnamed_score_name());
}
