// The game's Mersenne Twister against the standard library's reference generator.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "geometry/random.h"

namespace {

constexpr double two_to_minus_32 = 1.0 / 4294967296.0;

// What a fresh program draws first. Captured during static initialisation, before any test
// of this program can draw numbers, because the generator is never reseeded.
struct first_draws {
  std::vector<std::uint32_t> words;
  std::vector<double> fractions;
  std::vector<point3> ball_points;
};

const first_draws fresh = [] {
  first_draws d;
  for (int i = 0; i < 3 * 624 + 5; ++i) d.words.push_back(mt_next32()); // across three twists
  for (int i = 0; i < 1000; ++i) d.fractions.push_back(mt_random());
  for (int i = 0; i < 500; ++i) d.ball_points.push_back(random_in_ball());
  return d;
}();

TEST(MersenneTwister, FirstOutputsAreTheDefaultSeededReference) {
  ASSERT_EQ(fresh.words[0], 3499211612u);
  ASSERT_EQ(fresh.words[1], 581869302u);
  std::mt19937 reference; // default seed 5489
  for (std::size_t i = 0; i < fresh.words.size(); ++i)
    ASSERT_EQ(fresh.words[i], reference()) << "output " << i;
}

TEST(MersenneTwister, RandomFractionIsTheNextWordTimesTwoToMinus32) {
  std::mt19937 reference;
  reference.discard(fresh.words.size());
  for (std::size_t i = 0; i < fresh.fractions.size(); ++i) {
    double expected = reference() * two_to_minus_32;
    ASSERT_EQ(fresh.fractions[i], expected) << "draw " << i;
    ASSERT_GE(fresh.fractions[i], 0.0);
    ASSERT_LT(fresh.fractions[i], 1.0);
  }
}

TEST(MersenneTwister, BallPointsAreDrawnXYZByRejection) {
  std::mt19937 reference;
  reference.discard(fresh.words.size() + fresh.fractions.size());
  auto coordinate = [&] { return 2 * (reference() * two_to_minus_32) - 1; };
  for (std::size_t i = 0; i < fresh.ball_points.size(); ++i) {
    double x, y, z;
    do {
      x = coordinate();
      y = coordinate();
      z = coordinate();
    } while (x * x + y * y + z * z > 1);
    const point3& p = fresh.ball_points[i];
    ASSERT_EQ(p.x, x) << "point " << i;
    ASSERT_EQ(p.y, y) << "point " << i;
    ASSERT_EQ(p.z, z) << "point " << i;
    ASSERT_LE(dot(p, p), 1.0);
  }
}

}  // namespace
