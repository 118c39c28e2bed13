// What tests, benchmarks and tools put in place of the screens' seed and display: the game itself
// never sets these and always runs on the real ones. A null entry means the real thing.
#pragma once

#include <allegro.h>

#include <cstdint>

using game_seed_source = std::uint32_t (*)();

struct screens_test_seams {
  game_seed_source seed = nullptr; // what fresh_game_seed() asks instead
  BITMAP* display = nullptr;       // where the loops show frames and dim_display() darkens
};

inline screens_test_seams& screens_seams() {
  static screens_test_seams seams;
  return seams;
}
