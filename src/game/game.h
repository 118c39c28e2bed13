// game: the base class of every game mode, its frame loop, and the capped frame clock.
#pragma once

#include <allegro.h>

#include <cstdint>

#include "geometry/matrix4.h"

class playfield;

// Game types, also the index of a surface's high-score table.
constexpr int game_type_traditional = 0;
constexpr int game_type_hunt = 1;
constexpr int game_type_blind = 2;

class game {
 public:
  game() = default;
  // Virtual so that the main menu may delete a mode through a game pointer.
  virtual ~game() = default;

  virtual void reset();        // a new game: play_time and score back to 0
  virtual void run() final;    // plays until the game ends (running false) or Escape (paused)
  virtual void update();       // one frame of logic; base: camera follows target_camera, view = inverse
  virtual void draw();         // one frame of drawing into screen_buffer; base draws nothing yet

  playfield* surface = nullptr; // the surface played on; set by the main menu, not owned
  double frame_time = 0;        // seconds of the current frame, at most frame_time_cap
  double play_time = 0;         // seconds of play in this game
  matrix4 target_camera;        // camera-to-world the update asks for
  matrix4 camera;               // camera-to-world used this frame
  matrix4 view;                 // world-to-camera: inverse of camera
  bool camera_snaps = true;     // the next camera update puts camera at its target (a new game)
  bool running = false;         // a game is in progress (also while paused)
  bool surface_by_chance = false; // "Random" chose the surface: the game screen names it at first
  int type = game_type_traditional;
  int score = 0;
};

// A frame longer than this counts as this long: the game slows down instead of jumping.
constexpr double frame_time_cap = 0.1;

void timer_start();   // measures the counter frequency once, then marks "now" (also for pacing)
double timer_tick();  // seconds since the last mark (at most frame_time_cap); marks "now"

// Frame pacing in play: pace_frame(n) sleeps (and waits out the last 0.2 ms on the counter)
// until 1/n s after the previous frame was due, the first frame counting from timer_start. A
// frame that is already late is not waited for, and the next is timed from it. n <= 0, or a
// clock set up as unpaced, means no waiting. Uses the frame clock's counter, so a replaced clock
// paces too.
void pace_frame(int frames_per_second);

// Rests until none of the four steering keys is held, then empties the key buffer: a key held
// through the end of a game must not move the menu or type into the name entry that follow.
void wait_for_steering_release();

// Darkens every pixel of the visible display one brightness step within its ramp, in three
// sweeps down the rows (0, 3, 6, ..., then 1, 4, ..., then 2, 5, ...). Colours 0-31 stay.
void dim_screen();

// Test and benchmark seams. The game itself never calls these and always runs on the
// platform clock (platform/clock.h), the real keys (platform/keys.h) and the library's screen.
//
// set_frame_clock(reader, frequency, paced): timer_start/timer_tick read their counter from
//   reader, counting frequency per second; with paced false pace_frame never reads or waits on
//   it (a scripted clock that steps per reading). set_frame_clock(nullptr, 0) restores the
//   platform clock.
// set_fixed_frame_time(seconds): an unpaced clock that advances exactly `seconds` on every
//   reading, so each timer_tick after timer_start returns min(seconds, frame_time_cap).
// set_display_bitmap(bmp): run() blits each frame to bmp and dim_screen() darkens bmp instead
//   of the library's screen; nullptr restores the screen. Keys are scripted through
//   set_key_state_reader (platform/keys.h).
// set_frame_sleep(fn): pace_frame sleeps through fn (nanoseconds) instead of the system's sleep;
//   nullptr restores it.
using frame_counter_reader = std::int64_t (*)();
using frame_sleep_fn = void (*)(std::int64_t nanoseconds);
void set_frame_sleep(frame_sleep_fn fn);
void set_frame_clock(frame_counter_reader reader, std::int64_t frequency, bool paced = true);
void set_fixed_frame_time(double seconds);
void set_display_bitmap(BITMAP* bmp);
BITMAP* display_bitmap(); // where run() shows frames: the seam's bitmap, else screen
