// A game that has ended, as one value.
#include "game/finished_game.h"

#include "game/game.h"
#include "playfields/playfield.h"

finished_game finished_game_of(const game& g, std::int64_t end_time, std::uint64_t id,
                               bool replayed) {
  finished_game f;
  // Without a surface or a key the name stays "", and recording_kept() is then false.
  if (g.surface && g.surface->key) f.surface = g.surface->key;
  f.type = g.type;
  f.score = g.score;
  f.play_time = g.play_time;
  f.end_time = end_time;
  f.id = id;
  f.recording = g.recording;
  f.outcome = outcome_of(g);
  if (replayed) f.verdict = verify_game(g);
  return f;
}
