// What tests and tools put in place of the crash screen's waiting: the game itself never sets it.
// A null entry means the real thing.
#pragma once

using crash_pause_fn = void (*)(int milliseconds);

struct support_test_seams {
  crash_pause_fn crash_pause = nullptr; // how the crash screen waits between its 10 ms ticks
};

inline support_test_seams& support_seams() {
  static support_test_seams seams;
  return seams;
}
