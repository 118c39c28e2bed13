// What tests and tools put in place of the toolkit's clock and input: the game itself never sets
// these. A null entry means the real thing.
#pragma once

#include <cstdint>

class gui_input;

using dialog_clock_reader = std::int64_t (*)(); // milliseconds

struct gui_test_seams {
  dialog_clock_reader dialog_clock = nullptr; // the clock dialog timers run on, else a steady one
  gui_input* input = nullptr;                 // the dialog loop's input, else the library's
};

inline gui_test_seams& gui_seams() {
  static gui_test_seams seams;
  return seams;
}
