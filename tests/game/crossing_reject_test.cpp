// The crossing test with its quick reject gives exactly the answer of the plain computation.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "game/worm.h"

namespace {

// The crossing test written out step by step, without the quick reject.
bool plain_segments_cross(point3 p1, point3 p0, point3 n1, point3 n0, const trail_point& a,
                          const trail_point& b) {
  if (dot(add(n1, n0), add(a.normal, b.normal)) < 0) return false;
  const point3 u = sub(p0, p1);
  const point3 v = sub(b.pos, a.pos);
  const point3 r = sub(a.pos, p1);
  const point3 m = normalise(cross(u, v));
  const double d = dot(u, cross(v, m));
  const double ka = dot(r, cross(v, m)) / d;
  const double kb = dot(r, cross(m, u)) / d;
  if (!(ka >= 0 && ka <= 1 && kb >= -1 && kb <= 0)) return false;
  const point3 x = add(p1, scale(u, ka));
  const point3 y = sub(a.pos, scale(v, kb));
  const point3 gap = sub(x, y);
  return dot(gap, gap) <= 4 * std::fmax(dot(u, u), dot(v, v));
}

point3 unit(std::mt19937_64& rng) {
  std::normal_distribution<double> n;
  return normalise(point3{n(rng), n(rng), n(rng)});
}

struct tally {
  int crossing = 0, apart = 0;
};

// Builds a step and a segment whose lines pass at a chosen gap between chosen points of both,
// around the reach of the test (twice the longer length), at lengths from 1e-12 to 1.
void check_random_pairs(std::mt19937_64& rng, int count, tally& t) {
  std::uniform_real_distribution<double> uniform(0, 1);
  for (int k = 0; k < count; k++) {
    const double len_u = std::pow(10.0, -12 * uniform(rng) * uniform(rng));
    const double len_v = len_u * std::pow(10.0, 2 * uniform(rng) - 1);
    const point3 u = scale(unit(rng), len_u);
    const point3 v = scale(unit(rng), len_v);
    const point3 p1 = scale(unit(rng), 0.3 + uniform(rng)); // on a surface-sized ball
    // Closest points slightly outside to slightly inside each segment.
    const double ka = uniform(rng) * 1.2 - 0.1;
    const double kb = -(uniform(rng) * 1.2 - 0.1);
    const point3 across = normalise(cross(u, v));
    const double reach = 2 * std::fmax(len_u, len_v);
    const double gap = reach * (uniform(rng) * 1.3);
    const point3 x = add(p1, scale(u, ka));
    const point3 y = add(x, scale(across, gap));
    const trail_point a{add(y, scale(v, kb)), unit(rng), 0};
    const trail_point b{add(a.pos, v), a.normal, 0};
    const point3 p0 = add(p1, u);
    const point3 n1 = k % 4 == 0 ? scale(a.normal, -1) : a.normal; // some behind a wall
    const bool expected = plain_segments_cross(p1, p0, n1, n1, a, b);
    ASSERT_EQ(segments_cross(p1, p0, n1, n1, a, b), expected) << "pair " << k;
    (expected ? t.crossing : t.apart)++;
  }
}

} // namespace

TEST(CrossingQuickReject, AgreesWithThePlainTestAroundTheReach) {
  std::mt19937_64 rng(20261215);
  tally t;
  check_random_pairs(rng, 200000, t);
  // Both answers occur often, so the comparison covers the boundary from both sides.
  EXPECT_GT(t.crossing, 20000);
  EXPECT_GT(t.apart, 20000);
}

TEST(CrossingQuickReject, AgreesForFarAndDegenerateSegments) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const point3 up{0, 0, 1};
  struct pair_case {
    point3 p1, p0, a, b;
  };
  const pair_case cases[] = {
      {{0, 0, 0}, {0.1, 0, 0}, {5, 5, 0}, {5, 6, 0}},       // far apart
      {{0, 0, 0}, {0.1, 0, 0}, {0.05, -1, 0}, {0.05, 1, 0}}, // a long segment through the step
      {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},          // all in one point
      {{0, 0, 0}, {1e-300, 0, 0}, {0, -1e-300, 0}, {0, 1e-300, 0}}, // vanishingly small
      {{0, 0, 0}, {1e200, 0, 0}, {5e199, -1e200, 0}, {5e199, 1e200, 0}}, // squares overflow
      {{nan, 0, 0}, {0.1, 0, 0}, {0.05, -1, 0}, {0.05, 1, 0}},
      {{0, 0, 0}, {0.1, 0, 0}, {0.05, nan, 0}, {0.05, 1, 0}},
      {{0, 0, 0}, {inf, 0, 0}, {0.05, -1, 0}, {0.05, 1, 0}},
      {{0, 0, 0}, {0.1, 0, 0}, {0.05, -inf, 0}, {0.05, inf, 0}},
      {{-inf, 0, 0}, {inf, 0, 0}, {0, -inf, 0}, {0, inf, 0}},
  };
  for (const pair_case& c : cases) {
    const trail_point a{c.a, up, 0}, b{c.b, up, 0};
    EXPECT_EQ(segments_cross(c.p1, c.p0, up, up, a, b), plain_segments_cross(c.p1, c.p0, up, up, a, b))
        << c.p1.x << " " << c.p0.x << " " << c.a.y << " " << c.b.y;
  }
  // A NaN normal passes the wall test in both, so the positions decide.
  const point3 bad{nan, nan, nan};
  const trail_point a{{0.05, -1, 0}, bad, 0}, b{{0.05, 1, 0}, bad, 0};
  EXPECT_EQ(segments_cross({0, 0, 0}, {0.1, 0, 0}, up, up, a, b),
            plain_segments_cross({0, 0, 0}, {0.1, 0, 0}, up, up, a, b));
  EXPECT_TRUE(segments_cross({0, 0, 0}, {0.1, 0, 0}, up, up, a, b));
}
