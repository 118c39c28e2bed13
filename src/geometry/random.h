// Mersenne Twisters (MT19937): a value type that a game owns and seeds, and the program's own
// shared one, never seeded, so its sequence is the same every run.
#pragma once

#include <cstdint>

#include "geometry/point3.h"

class mt_generator {
 public:
  static constexpr int state_size = 624;
  static constexpr std::uint32_t default_seed = 5489u;

  // Seeds itself with default_seed on first use. Constant-initialised, so a generator at
  // namespace scope is ready before any dynamic initialiser draws from it.
  constexpr mt_generator() = default;
  explicit mt_generator(std::uint32_t s) { seed(s); }

  void seed(std::uint32_t s);
  std::uint32_t next32();
  double uniform();   // in [0, 1): next32() * 2^-32
  point3 in_ball();   // uniform in the solid unit ball, drawn x, y, z by rejection

  // The whole state, for checksums and for drawing the same numbers twice.
  const std::uint32_t* words() const { return state_; }
  int index() const { return index_; }
  void restore(const std::uint32_t (&words)[state_size], int index);

  friend bool operator==(const mt_generator& a, const mt_generator& b);

 private:
  void twist();
  std::uint32_t state_[state_size] = {};
  int index_ = state_size + 1; // not yet seeded
};

// The shared generator: the star field, the meshes, the menus and everything drawn. A game's
// own numbers never come from it.
mt_generator& shared_random();
std::uint32_t mt_next32();
double mt_random();
point3 random_in_ball();

// The shared generator's whole state, so that tests and tools can draw the same numbers twice.
struct mt_snapshot {
  std::uint32_t words[mt_generator::state_size];
  int index;
};
mt_snapshot mt_save();
void mt_restore(const mt_snapshot& s);
