// Runs a game in-process frame by frame, with a fixed frame time and scripted key states.
//
// For tests, benchmarks and soak runs only: it replaces the key reader through its seam while it
// exists and never runs the play loop, so nothing is shown, dimmed or asked for. Each frame is
// the game's own step, recorded as in play, followed by a view of the play's own. One
// scripted_play at a time.
#pragma once

#include <cstdint>
#include <memory>

#include "view/score_lines.h"

class playfield;
class wormgame;
struct view_state;

// The seed of a scripted game unless one is given: the same game on every run.
constexpr std::uint32_t scripted_seed = 1;

class scripted_play {
 public:
  // Plays g on `surface` at frame_time seconds a frame (taken to the microsecond, as the frame
  // clock does) and installs the scripted keys (all released). The game is not reset: call
  // new_game() for that.
  scripted_play(wormgame& g, playfield& surface, double frame_time);
  ~scripted_play(); // the real keys again

  scripted_play(const scripted_play&) = delete;
  scripted_play& operator=(const scripted_play&) = delete;

  // Resets the game and starts it running, as the main menu does before play_game: its view's
  // camera snaps to the new game.
  void new_game(std::uint32_t seed = scripted_seed);

  // Key states as the game's key_down sees them from the next frame on (game key codes).
  void hold(int code, bool down = true);
  void release_all();

  // One frame as the frame loop runs it: the step, its sounds, the view (camera and stars)
  // following, and drawing into screen_buffer (with `lines`) when asked, all in the look of the
  // settings as they are now. Returns whether the game is still running afterwards.
  bool frame(bool draw = false);

  // Frames until the game ends or max_frames have run; steer (may be null) sets the keys
  // before each frame. Returns the number of frames run.
  using steering = void (*)(scripted_play& play, int frame, void* context);
  int play(int max_frames, bool draw = false, steering steer = nullptr, void* context = nullptr);

  void set_frame_time(double seconds); // from the next frame on

  wormgame& played() { return g_; }
  view_state& view() { return *view_; } // the first sky until the first frame
  int frames() const { return frames_; } // frames run since new_game()
  int frame_micros() const { return micros_; }

  score_lines lines; // what the drawn score lines say besides the score: by default, no record

 private:
  wormgame& g_;
  std::unique_ptr<view_state> view_;
  int micros_;
  int frames_ = 0;
};
