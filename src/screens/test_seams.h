// What tests, benchmarks and tools put in place of the screens' seed, display and clock: the game
// itself never sets these and always runs on the real ones. A null entry means the real thing.
#pragma once

#include <allegro.h>

#include <cstdint>

using game_seed_source = std::uint32_t (*)();
using frame_counter_reader = std::int64_t (*)();
using frame_sleep_fn = void (*)(std::int64_t nanoseconds);

struct screens_test_seams {
  game_seed_source seed = nullptr;      // what fresh_game_seed() asks instead
  BITMAP* display = nullptr;            // where the loops show frames and dim_display() darkens
  frame_sleep_fn frame_sleep = nullptr; // how pace_frame sleeps, else the system's sleep
};

inline screens_test_seams& screens_seams() {
  static screens_test_seams seams;
  return seams;
}

// The frame clock is replaced through calls, since the clock must measure its new counter:
// set_frame_clock(reader, frequency, paced): timer_start/timer_tick read their counter from
//   reader, counting frequency per second; with paced false pace_frame never reads or waits on
//   it (a scripted clock that steps per reading). set_frame_clock(nullptr, 0) restores the
//   platform clock.
// set_fixed_frame_time(seconds): an unpaced clock that advances exactly `seconds` on every
//   reading, so each timer_tick after timer_start returns min(seconds, frame_time_cap) to the
//   microsecond.
void set_frame_clock(frame_counter_reader reader, std::int64_t frequency, bool paced = true);
void set_fixed_frame_time(double seconds);
