// The game's own Mersenne Twister (MT19937): never seeded, so its sequence is the same every run.
#pragma once

#include <cstdint>

#include "geometry/point3.h"

std::uint32_t mt_next32();
double mt_random();      // in [0, 1): mt_next32() * 2^-32
point3 random_in_ball(); // uniform in the solid unit ball, drawn x, y, z by rejection
