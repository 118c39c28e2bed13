// MT19937 with the standard default seed 5489 on first use.
#include "geometry/random.h"

namespace {

constexpr int state_size = 624;
constexpr int middle_word = 397;
constexpr std::uint32_t twist_matrix = 0x9908b0dfu;
constexpr std::uint32_t upper_mask = 0x80000000u;
constexpr std::uint32_t lower_mask = 0x7fffffffu;
constexpr std::uint32_t default_seed = 5489u;

std::uint32_t state[state_size];
int state_index = state_size + 1; // 625: not yet seeded

void seed(std::uint32_t s) {
  state[0] = s;
  for (int i = 1; i < state_size; ++i)
    state[i] = 1812433253u * (state[i - 1] ^ (state[i - 1] >> 30)) + static_cast<std::uint32_t>(i);
  state_index = state_size;
}

void twist() {
  for (int i = 0; i < state_size; ++i) {
    std::uint32_t y = (state[i] & upper_mask) | (state[(i + 1) % state_size] & lower_mask);
    std::uint32_t next = state[(i + middle_word) % state_size] ^ (y >> 1);
    if (y & 1u) next ^= twist_matrix;
    state[i] = next;
  }
  state_index = 0;
}

}  // namespace

std::uint32_t mt_next32() {
  if (state_index > state_size) seed(default_seed);
  if (state_index >= state_size) twist();
  std::uint32_t y = state[state_index++];
  y ^= y >> 11;
  y ^= (y << 7) & 0x9d2c5680u;
  y ^= (y << 15) & 0xefc60000u;
  y ^= y >> 18;
  return y;
}

double mt_random() { return mt_next32() * (1.0 / 4294967296.0); }

point3 random_in_ball() {
  double x, y, z;
  do {
    x = 2 * mt_random() - 1;
    y = 2 * mt_random() - 1;
    z = 2 * mt_random() - 1;
  } while (x * x + y * y + z * z > 1);
  return {x, y, z};
}

mt_snapshot mt_save() {
  mt_snapshot s;
  for (int i = 0; i < state_size; ++i) s.words[i] = state[i];
  s.index = state_index;
  return s;
}

void mt_restore(const mt_snapshot& s) {
  for (int i = 0; i < state_size; ++i) state[i] = s.words[i];
  state_index = s.index;
}
