// A game that has ended, as one value: what the tables and the recordings keep of it.
#pragma once

#include <cstdint>
#include <string>

#include "game/recording.h"
#include "game/replay.h"

class game;

struct finished_game {
  std::string surface;       // the surface's key; "" when it has none (it keeps no scores)
  int type = 0;              // the game type, the index of its table
  int score = 0;
  double play_time = 0;      // seconds of play
  std::int64_t end_time = 0; // when it ended, seconds since 1970 (UTC)
  std::uint64_t id = 0;      // random, never 0: names the file its recording is kept in
  game_recording recording;  // every frame, and the header its file begins with
  recording_outcome outcome; // how it ended, as the recording's file says
  replay_check verdict;      // its recording replayed by the step alone

  // Over, not left while paused: only such a game enters a table.
  bool over() const { return outcome.finished; }
  // Its recording shows it and can be opened again (it replays as played, on a surface of the
  // catalog): only such a recording is kept.
  bool recording_kept() const { return verdict.same && !surface.empty(); }
};

// The game g as it stands now (ended, or paused), its recording replayed, with the time it ended
// and its id given by the caller: game/ reads no clock, and the id is no part of the game.
finished_game finished_game_of(const game& g, std::int64_t end_time, std::uint64_t id);
