// Watching a recorded game: the game replayed by its own step at the pace it was played, slower
// or faster, paused or going on, and taken back to where it stood at a frame kept before. What is
// seen and heard (camera, stars, drawing, sounds) is the watcher's, and never changes the game.
#pragma once

#include <cstdint>
#include <memory>

#include "game/game_snapshot.h"
#include "game/recording.h"

class playfield;
class wormgame;

constexpr double replay_slowest = 0.25; // speed factors a player can choose
constexpr double replay_fastest = 16;
// At most this many frames are stepped by one advance, however much time it is given: a
// recording of frames that take no time cannot hold the caller for long.
constexpr int replay_frames_per_advance = 4096;

// Where a replay stood after a frame: its game and its place in the recording.
struct replay_point {
  std::uint32_t frame = 0;  // frames played
  std::int64_t micros = 0;  // their recorded time
  bool done = true;
  std::uint32_t differs_at = 0;
  frame_reader reader{nullptr, 0};
  recorded_frame next;      // the frame after, read ahead
  game_snapshot game;
};

class replay_player {
 public:
  replay_player();
  ~replay_player();
  replay_player(const replay_player&) = delete;
  replay_player& operator=(const replay_player&) = delete;

  // Starts `recording` (one read_recording accepted) on `surface`, which must be its surface,
  // by the rules it names, from its first frame at normal speed, not paused; `claimed` is how its
  // header says it ended. False, with the player as it was, for a game type that has no game.
  bool load(game_recording recording, playfield& surface, const recording_outcome& claimed);

  // Watching time passes: steps every recorded frame that falls due within `real_seconds` at the
  // speed, none while paused, and calls each_frame (when given) after each step, so that the
  // camera can follow and the sounds play. Time left over counts toward the next call, as does
  // time beyond replay_frames_per_advance frames (a caller that does not want a stall caught up
  // caps it, as the frame clock does). Returns the frames stepped.
  using frame_observer = void (*)(const wormgame& g, void* context);
  int advance(double real_seconds, frame_observer each_frame = nullptr, void* context = nullptr);

  // The next frame, paused or not, whatever time it takes; each_frame after it as above. False
  // (nothing stepped) once done.
  bool step(frame_observer each_frame = nullptr, void* context = nullptr);

  // Every frame, paused or not, that ends at `micros` of recorded time or before (none when the
  // replay stands there or beyond), each_frame after each as above; as step() does, the time
  // banked toward the next frame is dropped once one is stepped. Returns the frames stepped.
  int play_to(std::int64_t micros, frame_observer each_frame = nullptr, void* context = nullptr);

  // Keeps where the replay stands in p (its buffers used again), and goes back there (to a point
  // this player kept of the recording it holds). Speed and pause stay as they are; the time
  // banked toward the next frame is dropped.
  void save(replay_point& p) const;
  void restore(const replay_point& p);

  // The speed factor, kept within replay_slowest .. replay_fastest.
  void set_speed(double factor);
  double speed() const { return speed_; }
  void set_paused(bool paused) { paused_ = paused; }
  bool paused() const { return paused_; }

  bool loaded() const { return game_ != nullptr; }
  // Every frame the recording holds played, or it broke off: a frame that does not parse,
  // frames after the game ended, or a frame after which the game is not what the recording
  // says (differs_at).
  bool done() const { return done_; }
  // The first frame (from 1) after which the game's state check was not the recorded one; 0
  // while every frame played as recorded.
  std::uint32_t differs_at() const { return differs_at_; }
  std::uint32_t frame() const { return frame_; }   // frames played so far
  std::uint32_t frames() const { return recording_.frame_count(); }
  std::int64_t micros() const { return micros_; } // the recorded time of the frames played
  std::int64_t total_micros() const { return total_micros_; } // of every frame it counts
  // The next frame's recorded time; 0 once done.
  int next_micros() const { return done_ ? 0 : next_.micros; }
  double progress() const; // 0 at the start, 1 when done
  const recording_header& header() const { return recording_.header(); }
  const recording_outcome& claimed() const { return claimed_; }
  const game_recording& recording() const { return recording_; } // what it plays

  // The replayed game, as the step left it. Valid while loaded.
  wormgame& game() { return *game_; }
  const wormgame& game() const { return *game_; }

 private:
  bool read_next();
  void step_next(frame_observer each_frame, void* context);

  game_recording recording_;
  recording_outcome claimed_;
  frame_reader reader_{nullptr, 0};
  std::unique_ptr<wormgame> game_;
  recorded_frame next_;
  double banked_micros_ = 0; // watching time not yet spent on frames, in recorded microseconds
  double speed_ = 1;
  bool paused_ = false;
  bool done_ = true;
  std::uint32_t differs_at_ = 0;
  std::uint32_t frame_ = 0;
  std::int64_t micros_ = 0;
  std::int64_t total_micros_ = 0;
};
