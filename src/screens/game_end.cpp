// After a game: the game as one value, its recording kept, then the name entry or the game-over
// notice.
#include "screens/game_end.h"

#include <cstdio>
#include <ctime>

#include "game/finished_game.h"
#include "scores/replay_files.h"
#include "scores/save_report.h"
#include "scores/score_book.h"
#include "screens/game_over.h"
#include "screens/name_entry.h"
#include "screens/table_watch.h"
#include "settings/game_settings.h"

finished_game game_ended_now(const game& g) {
  return finished_game_of(g, std::time(nullptr), fresh_recording_id());
}

void finish_game(const game& g, score_book& book) {
  const finished_game ended = game_ended_now(g);
  if (!ended.verdict.same)
    std::fprintf(stderr, "morli: this game's recording %s when replayed; it is not kept\n",
                 replay_verdict(ended.verdict).c_str());
  keep_last_game(ended);
  show_game_end(ended, book);
  report_failed_saves(); // a recording not written, when no name entry has told it
}

void keep_paused_game(const game& g) { keep_last_game(game_ended_now(g)); }

void show_game_end(const finished_game& g, score_book& book) {
  if (book.qualifies(g.surface.c_str(), g.type, g.score))
    enter_high_score(g, book, table_watcher(book));
  else
    show_game_over(g, book, settings_or_defaults().autorestart);
}
