// game: the base class of every game mode. A game is its state and one step that advances it;
// its frame loop (run) reads the clock and the steering, steps, draws and shows the frame.
#pragma once

#include <allegro.h>

#include <cstdint>

#include "game/frame_clock.h"
#include "game/game_rules.h"
#include "game/recording.h"
#include "game/steering.h"
#include "geometry/camera.h"
#include "geometry/random.h"

class playfield;
class state_hash;

// Game types, also the index of a surface's high-score table.
constexpr int game_type_traditional = 0;
constexpr int game_type_hunt = 1;
constexpr int game_type_blind = 2;

// What the last step did that the player hears. Each step starts it afresh.
struct step_events {
  bool caught = false;
  int catch_value = 0;
  point3 catch_pos;
  bool died = false;
};

// How a run of the frame loop ended.
enum class play_end {
  paused, // Escape or a lost focus: the game goes on at "Continue game"
  over,   // the game has ended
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

  // One frame into target as the camera sees it. Changes nothing. Base: nothing to draw.
  virtual void draw(BITMAP* target, const camera_rig& camera) const;

  // Where the camera should look from: the worm's place, heading and normal. Base: the origin,
  // heading along y, normal along z.
  virtual void camera_anchor(point3& p, point3& d, point3& n) const;

  // Adds the state the step reads and writes to h: with `whole`, all of it (the proof that two
  // games are the same); without, the few numbers that every divergence soon reaches (cheap
  // enough for every frame).
  virtual void hash_state(state_hash& h, bool whole) const;

  // The hash of the whole state, and the check byte a recording keeps after each frame.
  std::uint64_t checksum() const;
  std::uint8_t frame_check() const;

  // The step as the frame loop takes it: recorded, then run; `micros` the frame's length.
  void step(int micros, const steering_input& input);

  // Plays frames until the game is paused or over: clock, input, step, draw, present, pace.
  play_end run();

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

  // Not the game: how it is seen and what was played. The step never touches these.
  camera_rig camera;            // follows the worm at the look settings
  game_recording recording;     // every frame played since reset
  bool surface_by_chance = false; // "Random" chose the surface: the game screen names it at first
};

// The look settings of the camera, as the options set them.
camera_style camera_style_from_settings();

// Moves the camera after a step: toward where the game's anchor asks for, at the settings'
// camera mode and inertia. The stars drift with it.
void follow_game(game& g, double frame_time);

// The frame drawn as the game's camera sees it and shown on the display; `overlay`, when given,
// draws over the frame (with `context`) before it is shown.
using frame_overlay = void (*)(BITMAP* target, const void* context);
void show_frame(const game& g, frame_overlay overlay = nullptr, const void* context = nullptr);

// The sounds of a step's events: a catch (panned to where it happened), a death.
void play_step_sounds(const game& g);

// Rests until none of the four steering keys is held, then empties the key buffer: a key held
// through the end of a game must not move the menu or type into the name entry that follow.
void wait_for_steering_release();

// Darkens every pixel of the visible display one brightness step within its ramp, in three
// sweeps down the rows (0, 3, 6, ..., then 1, 4, ..., then 2, 5, ...). Colours 0-31 stay.
void dim_screen();

// A seed for a new game, different every time.
std::uint32_t fresh_game_seed();

// Where run() shows frames and dim_screen() darkens: the library's screen unless a test set
// another bitmap (game/test_seams.h).
BITMAP* display_bitmap();
