// game: the base class of every game mode. A game is its state and one step that advances it
// from that state, the frame time and the steering; it is drawn, heard and shown elsewhere.
#pragma once

#include <cstdint>

#include "game/frame_time.h"
#include "game/game_rules.h"
#include "game/recording.h"
#include "game/steering.h"
#include "geometry/point3.h"
#include "geometry/random.h"
#include "support/game_types.h"

class playfield;
class state_hash;

// What the last step did that the player hears. Each step starts it afresh.
struct step_events {
  bool caught = false;
  int catch_value = 0;
  point3 catch_pos;
  bool died = false;
};

class game {
 public:
  game() = default;
  // Virtual so that the main menu may delete a mode through a game pointer.
  virtual ~game() = default;

  // A new game on `surface` (set before) by `rules` (kept as they are), its random numbers from
  // `seed`: play_time and score back to 0, the game running, a fresh recording begun.
  virtual void reset(std::uint32_t seed);

  // The step: one frame of play from this game's state, the frame time and the steering, and
  // from nothing else. Base: the times advance.
  virtual void update(double frame_time, const steering_input& input);

  // Adds the state the step reads and writes to h: with `whole`, all of it (the proof that two
  // games are the same); without, the few numbers that every divergence soon reaches (cheap
  // enough for every frame).
  virtual void hash_state(state_hash& h, bool whole) const;

  // The hash of the whole state, and the check byte a recording keeps after each frame.
  std::uint64_t checksum() const;
  std::uint8_t frame_check() const;

  // The step as the frame loop takes it: recorded, then run; `micros` the frame's length.
  void step(int micros, const steering_input& input);

  // The state of the game.
  playfield* surface = nullptr; // the surface played on; set by the main menu, not owned
  double frame_time = 0;        // seconds of the current frame, at most frame_time_cap
  double play_time = 0;         // seconds of play in this game
  bool running = false;         // a game is in progress (also while paused)
  int type = game_type_traditional;
  // The rules the step plays by: the newest for a new game; a replay sets its recording's
  // before reset. Fixed for a game, so not part of its hash.
  std::uint16_t rules = rules_newest;
  int score = 0;
  std::uint32_t seed = 0;       // what random was seeded with at reset
  mt_generator random;          // the game's own random numbers
  step_events events;           // of the last step

  // What was played: every frame since reset. The step never reads it.
  game_recording recording;
};
