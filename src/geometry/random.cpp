// MT19937 with the standard default seed 5489 on first use.
#include "geometry/random.h"

#include <cstring>

namespace {

constexpr int middle_word = 397;
constexpr std::uint32_t twist_matrix = 0x9908b0dfu;
constexpr std::uint32_t upper_mask = 0x80000000u;
constexpr std::uint32_t lower_mask = 0x7fffffffu;

mt_generator shared; // constant-initialised: see the constructor

}  // namespace

void mt_generator::seed(std::uint32_t s) {
  state_[0] = s;
  for (int i = 1; i < state_size; ++i)
    state_[i] = 1812433253u * (state_[i - 1] ^ (state_[i - 1] >> 30)) + static_cast<std::uint32_t>(i);
  index_ = state_size;
}

// Renews the words in place, in index order. Each new word joins the top bit of its own old word
// to the low 31 bits of the next one. The order matters: from i = 227 on, the word 397 places
// ahead wraps round to state_[0] and onwards, already renewed in this pass.
void mt_generator::twist() {
  for (int i = 0; i < state_size; ++i) {
    std::uint32_t y = (state_[i] & upper_mask) | (state_[(i + 1) % state_size] & lower_mask);
    std::uint32_t next = state_[(i + middle_word) % state_size] ^ (y >> 1);
    if (y & 1u) next ^= twist_matrix;
    state_[i] = next;
  }
  index_ = 0;
}

// index_ tells the state: 625 is unseeded, 624 used up, and anything less the next word to hand
// out. Seeding leaves 624, so a first call passes through both tests.
std::uint32_t mt_generator::next32() {
  if (index_ > state_size) seed(default_seed);
  if (index_ >= state_size) twist();
  std::uint32_t y = state_[index_++];
  y ^= y >> 11;
  y ^= (y << 7) & 0x9d2c5680u;
  y ^= (y << 15) & 0xefc60000u;
  y ^= y >> 18;
  return y;
}

double mt_generator::uniform() { return next32() * (1.0 / 4294967296.0); }

// Uses three numbers per try, so how far the sequence advances depends on the rejections.
point3 mt_generator::in_ball() {
  double x, y, z;
  do {
    x = 2 * uniform() - 1;
    y = 2 * uniform() - 1;
    z = 2 * uniform() - 1;
  } while (x * x + y * y + z * z > 1);
  return {x, y, z};
}

void mt_generator::restore(const std::uint32_t (&words)[state_size], int index) {
  std::memcpy(state_, words, sizeof state_);
  index_ = index;
}

// An unused generator differs from one seeded with default_seed, though both give the same
// numbers.
bool operator==(const mt_generator& a, const mt_generator& b) {
  return a.index_ == b.index_ && std::memcmp(a.state_, b.state_, sizeof a.state_) == 0;
}

mt_generator& shared_random() { return shared; }
std::uint32_t mt_next32() { return shared.next32(); }
double mt_random() { return shared.uniform(); }
point3 random_in_ball() { return shared.in_ball(); }

mt_snapshot mt_save() {
  mt_snapshot s;
  std::memcpy(s.words, shared.words(), sizeof s.words);
  s.index = shared.index();
  return s;
}

void mt_restore(const mt_snapshot& s) { shared.restore(s.words, s.index); }
