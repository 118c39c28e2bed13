// Runs a game in-process frame by frame, with a fixed frame time and scripted key states.
//
// For tests, benchmarks and soak runs only: it replaces the frame clock and the key reader
// through their seams while it exists, and never calls run(), so nothing is shown, dimmed or
// asked for. One scripted_play at a time.
#pragma once

class game;
class playfield;

class scripted_play {
 public:
  // Makes g the current game on `surface` and installs the fixed clock and the scripted keys
  // (all released). The game is not reset: call new_game() for that.
  scripted_play(game& g, playfield& surface, double frame_time);
  ~scripted_play(); // the real clock and keys again; current_game as it was before

  scripted_play(const scripted_play&) = delete;
  scripted_play& operator=(const scripted_play&) = delete;

  void new_game(); // reset the game and start it running, as the main menu does before run()

  // Key states as the game's key_down sees them from the next frame on (game key codes).
  void hold(int code, bool down = true);
  void release_all();

  // One frame: update, and draw into screen_buffer when asked. Returns whether the game is
  // still running afterwards.
  bool frame(bool draw = false);

  // Frames until the game ends or max_frames have run; steer (may be null) sets the keys
  // before each frame. Returns the number of frames run.
  using steering = void (*)(scripted_play& play, int frame, void* context);
  int play(int max_frames, bool draw = false, steering steer = nullptr, void* context = nullptr);

  game& played() { return g_; }
  int frames() const { return frames_; } // frames run since new_game()

 private:
  game& g_;
  game* previous_game_;
  int frames_ = 0;
};
