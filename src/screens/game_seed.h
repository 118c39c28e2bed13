// The seed of a new game.
#pragma once

#include <cstdint>

// A seed for a new game, different every time (a test's recorded game brings its own; a test
// seam may stand in: screens/test_seams.h).
std::uint32_t fresh_game_seed();
