// A new game's seed from the clock, the time and an address, mixed.
#include "screens/game_seed.h"

#include <ctime>

#include "platform/clock.h"
#include "screens/recorded_steering.h"
#include "screens/test_seams.h"

std::uint32_t fresh_game_seed() {
  if (const game_seed_source seed = screens_seams().seed) return seed();
  std::uint32_t recorded = 0;
  if (recorded_steering_seed(recorded)) return recorded;
  const std::uint64_t c = static_cast<std::uint64_t>(clock_counter());
  const std::uint64_t t = static_cast<std::uint64_t>(std::time(nullptr));
  std::uint64_t x = c ^ (t << 32) ^ (reinterpret_cast<std::uintptr_t>(&c) >> 4);
  // A finaliser mixes every bit of the sources into the seed.
  x ^= x >> 33;
  x *= 0xff51afd7ed558ccdull;
  x ^= x >> 33;
  return static_cast<std::uint32_t>(x ^ (x >> 32));
}
