// What tests put in place of the program frame's display mode: the game itself never sets these.
// A null entry means the real thing.
#pragma once

struct frame_test_seams {
  // Sets a window (true) or full screen (false) in place of the library's mode switch, and says
  // whether it could; the display code is not asked then. For runs with no display of the game.
  bool (*set_window_mode)(bool windowed) = nullptr;
};

inline frame_test_seams& frame_seams() {
  static frame_test_seams seams;
  return seams;
}
