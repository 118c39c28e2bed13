// After a game: the name entry or the game-over notice.
#include "game/game_end.h"

#include "game/game.h"
#include "game/game_over.h"
#include "game/name_entry.h"
#include "scores/highscore_table.h"
#include "settings/game_settings.h"

// Copies a finished game's results into a value, then picks the closing screen from that; the
// surface stays a borrowed pointer.
ended_game ended(const game& g) {
  ended_game e;
  e.surface = g.surface;
  e.type = g.type;
  e.score = g.score;
  e.play_time = g.play_time;
  return e;
}

// Without a surface there is no table to ask, so the null test comes first.
void show_game_end(const ended_game& e) {
  if (e.surface && score_qualifies(*e.surface, e.type, e.score))
    enter_high_score(e);
  else
    show_game_over(e, settings_or_defaults().autorestart);
}
