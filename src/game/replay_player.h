// Watching a recorded game: the game replayed by its own step at the pace it was played, slower
// or faster, paused or going on. What is seen and heard (camera, stars, drawing, sounds) is the
// watcher's, and never changes the game.
#pragma once

#include <cstdint>
#include <memory>

#include "game/recording.h"

class playfield;
class wormgame;

constexpr double replay_slowest = 0.25; // speed factors a player can choose
constexpr double replay_fastest = 16;
// At most this many frames are stepped by one advance, however much time it is given: a
// recording of frames that take no time cannot hold the caller for long.
constexpr int replay_frames_per_advance = 4096;

class replay_player {
 public:
  replay_player();
  ~replay_player();
  replay_player(const replay_player&) = delete;
  replay_player& operator=(const replay_player&) = delete;

  // Starts `recording` (one read_recording accepted) on `surface`, which must be its surface,
  // by the rules it names, from its first frame at normal speed, not paused. False, with the
  // player as it was, for a game type that has no game.
  bool load(game_recording recording, playfield& surface);

  // Watching time passes: steps every recorded frame that falls due within `real_seconds` at the
  // speed, none while paused, and calls each_frame (when given) after each step, so that the
  // camera can follow and the sounds play. Time left over counts toward the next call, as does
  // time beyond replay_frames_per_advance frames (a caller that does not want a stall caught up
  // caps it, as the frame clock does). Returns the frames stepped.
  using frame_observer = void (*)(const wormgame& g, void* context);
  int advance(double real_seconds, frame_observer each_frame = nullptr, void* context = nullptr);

  // The speed factor, kept within replay_slowest .. replay_fastest.
  void set_speed(double factor);
  double speed() const { return speed_; }
  void set_paused(bool paused) { paused_ = paused; }
  bool paused() const { return paused_; }

  bool loaded() const { return game_ != nullptr; }
  // Every frame the recording holds played, or it broke off: a frame that does not parse, or
  // frames after the game ended.
  bool done() const { return done_; }
  std::uint32_t frame() const { return frame_; }   // frames played so far
  std::uint32_t frames() const { return recording_.frame_count(); }
  double progress() const; // 0 at the start, 1 when done
  const recording_header& header() const { return recording_.header(); }

  // The replayed game, as the step left it. Valid while loaded.
  wormgame& game() { return *game_; }
  const wormgame& game() const { return *game_; }

 private:
  bool read_next();

  game_recording recording_;
  std::unique_ptr<frame_reader> reader_;
  std::unique_ptr<wormgame> game_;
  recorded_frame next_;
  double banked_micros_ = 0; // watching time not yet spent on frames, in recorded microseconds
  double speed_ = 1;
  bool paused_ = false;
  bool done_ = true;
  std::uint32_t frame_ = 0;
};
