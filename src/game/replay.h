// Replaying a recorded game by the step alone (no drawing, no display, no clock) and checking
// that it ends exactly as the game did: the proof that a recording shows the game played.
#pragma once

#include <cstdint>
#include <string>

#include "game/recording.h"

class game;
class playfield;

// How a replay went.
struct replay_check {
  bool same = false;           // every frame and the end as recorded
  std::uint32_t frames = 0;    // frames replayed
  std::int32_t score = 0;      // and how the replayed game stood after them
  double play_time = 0;
  std::uint64_t checksum = 0;
  bool finished = false;
  std::uint32_t differs_at = 0; // the first frame (from 1) found to differ; 0 when the same
};

// How a game's recording should end: what the game is now.
recording_outcome outcome_of(const game& g);

// Replays `r` on `surface` (its key must be the recording's) and compares every frame's check and
// the end with `expected`. `after_frame`, when given, sees the replayed game after every frame.
using replay_observer = void (*)(const game& g, void* context);
replay_check check_recording(const game_recording& r, playfield& surface,
                             const recording_outcome& expected,
                             replay_observer after_frame = nullptr, void* context = nullptr);

// The game just played, replayed from its own recording.
replay_check verify_game(const game& g);

// "differs at frame N" or "ok", as the checks print it.
std::string replay_verdict(const replay_check& c);
