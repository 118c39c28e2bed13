// A game that has ended, as one value: what the tables and the recordings keep of it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "game/recording.h"
#include "game/replay.h"

class game;
struct recording_check;

struct finished_game {
  std::string surface;       // the surface's key; "" when it has none (it keeps no scores)
  int type = 0;              // the game type, the index of its table
  int score = 0;
  double play_time = 0;      // seconds of play
  std::int64_t end_time = 0; // when it ended, seconds since 1970 (UTC)
  std::uint64_t id = 0;      // random, never 0: names the file its recording is kept in
  game_recording recording;  // every frame, and the header its file begins with
  recording_outcome outcome; // how it ended, as the recording's file says
  replay_check verdict;      // its recording replayed by the step alone, when not `check`ed
  // Its recording being replayed beside the screens (scores/recording_checks.h), whose verdict
  // comes later; null when `verdict` holds it.
  std::shared_ptr<recording_check> check;

  // Over, not left while paused: only such a game enters a table.
  bool over() const { return outcome.finished; }
  // Its recording shows it and can be opened again (it replays as played, on a surface of the
  // catalog): only such a recording is kept.
  // Known only once its verdict is in.
  bool recording_kept() const { return !check && verdict.same && !surface.empty(); }
};

// The game g as it stands now (ended, or paused), with the time it ended and its id given by the
// caller: game/ reads no clock, and the id is no part of the game. Its recording is replayed here
// unless `replayed` is false: then `verdict` says nothing, for the caller replays it elsewhere.
finished_game finished_game_of(const game& g, std::int64_t end_time, std::uint64_t id,
                               bool replayed = true);
