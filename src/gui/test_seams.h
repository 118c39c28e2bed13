// What tests and tools put in place of the toolkit's clock: the game itself never sets these. A
// null entry means the real thing. (Their input goes in at the platform: platform/test_seams.h.)
#pragma once

#include <cstdint>

using dialog_clock_reader = std::int64_t (*)(); // milliseconds

struct gui_test_seams {
  dialog_clock_reader dialog_clock = nullptr; // the clock dialog timers run on, else a steady one
};

inline gui_test_seams& gui_seams() {
  static gui_test_seams seams;
  return seams;
}
