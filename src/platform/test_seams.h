// What tests, benchmarks and tools put in place of the platform: the game itself never sets
// these. A null entry means the real thing.
#pragma once

#include <allegro.h>

class input_source;

using key_state_reader = bool (*)(int code); // held or not, by game key code
using sample_player = void (*)(const SAMPLE* sample, int volume, int pan, int rate);

struct platform_test_seams {
  key_state_reader key_state = nullptr;  // where the frames read held keys, else the library's
  input_source* input = nullptr;         // the frames' keyboard events, mouse and rest, else the
                                         // library's (platform/input_source.h)
  sample_player play_sample = nullptr;   // every sound goes here, else the library's play_sample
};

inline platform_test_seams& platform_seams() {
  static platform_test_seams seams;
  return seams;
}
