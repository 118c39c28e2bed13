// Replaying a recorded game by the step alone (no drawing, no display, no clock) and checking
// that it ends exactly as the game did: the proof that a recording shows the game played.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "game/recording.h"

class game;
class playfield;

// Where a replay first parted from its recording, in the order the check finds it.
enum class replay_difference {
  none,
  frame,       // a frame's check, or frames going on after the game ended: at differs_at
  frames,      // every frame as recorded, but not as many as the header says
  score,       // ... and then the score is not the header's
  play_time,   // ... or the play time
  finished,    // ... or the game is over where the header says unfinished, or the other way
  state,       // ... or the whole state at the end is not the recorded one
  too_long,    // a game's own recording stopped at the bounds (recording.h): nothing to replay
  interrupted, // the check was stopped before the end
};

// How a replay went.
struct replay_check {
  bool same = false;           // every frame and the end as recorded
  replay_difference difference = replay_difference::none;
  std::uint32_t frames = 0;    // frames replayed
  std::int32_t score = 0;      // and how the replayed game stood after them
  double play_time = 0;
  std::uint64_t checksum = 0;
  bool finished = false;
  std::uint32_t differs_at = 0; // the first frame (from 1) found to differ; 0 when the same
  recording_outcome expected;   // what the check compared with
};

// What a long check tells while it runs, and how it is stopped.
struct check_progress {
  // Called every check_progress_frames frames with the share of the frames done (0..1).
  void (*report)(double done, void* context) = nullptr;
  void* context = nullptr;
  // Looked at as often: once true (from a signal handler or another thread), the check stops
  // and comes back interrupted.
  const std::atomic<bool>* stop = nullptr;
};
constexpr std::uint32_t check_progress_frames = 16384; // about 50 ms of checking

// How a game's recording should end: what the game is now.
recording_outcome outcome_of(const game& g);

// Replays `r` on `surface` (its key must be the recording's) by the rules it names, every frame it
// holds, and compares every frame's check and the end with `expected`. `after_frame`, when
// given, sees the replayed game after every frame; `progress`, when given, is told how far it
// went and may stop it.
using replay_observer = void (*)(const game& g, void* context);
replay_check check_recording(const game_recording& r, playfield& surface,
                             const recording_outcome& expected,
                             replay_observer after_frame = nullptr, void* context = nullptr,
                             const check_progress* progress = nullptr);

// The end of a check: c's frames and difference so far (none while every frame played as
// recorded) and g, the game after them; sets how g stands and, when no frame differed, where its
// end parts from c.expected (frames, score, play time, finished, the whole state), then `same`.
void finish_replay_check(replay_check& c, const game& g);

// The game just played, replayed from its own recording.
replay_check verify_game(const game& g);

// How the checks print a replay: "ok", "differs at frame N", where the play and the header part
// ("ends with 110 points, not 120", "ends after 3400 frames, not 3512", "ends after 58.40 s of
// play, not 58.53 s", "ends unfinished, not over", "ends over, not unfinished"), "interrupted",
// or, for a game's own recording, "reached the bounds of a recording (6 hours of play or ...)".
std::string replay_verdict(const replay_check& c);
