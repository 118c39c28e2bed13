// What tests and tools put in place of the crash screen's waiting, and how they see the
// configuration files being written: the game itself never sets these. A null entry means the
// real thing.
#pragma once

using crash_pause_fn = void (*)(int milliseconds);
using config_file_watch = void (*)(const char* file_name);

struct support_test_seams {
  crash_pause_fn crash_pause = nullptr; // how the crash screen waits between its 10 ms ticks
  config_file_watch config_selected = nullptr;  // told of every select_config_file call
  config_file_watch config_committed = nullptr; // told of every commit_config_file call
};

inline support_test_seams& support_seams() {
  static support_test_seams seams;
  return seams;
}
