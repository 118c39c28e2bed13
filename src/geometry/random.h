// The game's own Mersenne Twister (MT19937): never seeded, so its sequence is the same every run.
#pragma once

#include <cstdint>

#include "geometry/point3.h"

std::uint32_t mt_next32();
double mt_random();      // in [0, 1): mt_next32() * 2^-32
point3 random_in_ball(); // uniform in the solid unit ball, drawn x, y, z by rejection

// The generator's whole state, so that tests can draw the same numbers twice.
struct mt_snapshot {
  std::uint32_t words[624];
  int index;
};
mt_snapshot mt_save();
void mt_restore(const mt_snapshot& s);
