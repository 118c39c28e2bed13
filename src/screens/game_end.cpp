// After a game: the recording kept, then the name entry or the game-over notice.
#include "screens/game_end.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "game/game.h"
#include "game/replay.h"
#include "playfields/playfield.h"
#include "scores/highscore_table.h"
#include "scores/replay_files.h"
#include "scores/save_report.h"
#include "screens/game_over.h"
#include "screens/name_entry.h"
#include "screens/table_watch.h"
#include "settings/game_settings.h"

ended_game ended(const game& g) {
  ended_game e;
  e.surface = g.surface;
  e.type = g.type;
  e.score = g.score;
  e.play_time = g.play_time;
  return e;
}

void finish_game(const game& g) {
  const replay_check check = verify_game(g);
  if (!check.same)
    std::fprintf(stderr, "morli: this game's recording %s when replayed; it is not kept\n",
                 replay_verdict(check).c_str());
  keep_played_game(g, check);
  show_game_end(ended(g));
  report_failed_saves(); // a recording not written, when no name entry has told it
}

void keep_paused_game(const game& g) { keep_played_game(g, verify_game(g)); }

void show_game_end(const ended_game& e) {
  if (e.surface && score_qualifies(*e.surface, e.type, e.score))
    enter_high_score(e, table_watcher());
  else
    show_game_over(e, settings_or_defaults().autorestart);
}

void keep_played_game(const game& g, const replay_check& verified) {
  // A game on a surface outside the catalog could not be opened again.
  if (!verified.same || !g.surface || !g.surface->key) return forget_last_recording();
  const recording_outcome outcome = outcome_of(g);
  const std::vector<std::uint8_t> bytes = g.recording.file_bytes(outcome);
  keep_last_recording(std::string(bytes.begin(), bytes.end()), g.surface->key, g.type, g.score,
                      outcome.finished);
}
