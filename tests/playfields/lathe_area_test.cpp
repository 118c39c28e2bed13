// Random points of a surface of revolution spread by area: a narrow part gets few, a wide part
// many. This is what keeps the "Dots" clouds even and the start places fair.
#include <gtest/gtest.h>

#include <cmath>

#include "playfield_fixture.h"
#include "geometry/random.h"
#include "playfields/lathe.h"

namespace {

class lathe_area : public surface_test {};

// The chance of a point near profile parameter t: the area the surface sweeps per unit of t,
// r |dP/dt|, over the whole area (the integral of r ds), as an acceptance chance, so at most 1.
// Where the profile is wide it is held to 1: there the points spread only by length.
struct acceptance {
  const lathe& s;
  double area = 0;
  double sweep(double t) const { // r |dP/dt|
    constexpr double h = 1e-6;
    const double a = t - h < 0 ? 0 : t - h, b = t + h > 1 ? 1 : t + h;
    const double dz = s.height(b) - s.height(a), dr = s.radius(b) - s.radius(a);
    return s.radius(t) * std::sqrt(dz * dz + dr * dr) / (b - a);
  }
  explicit acceptance(const lathe& surface) : s(surface) {
    for (int i = 0; i < steps; i++) area += sweep((i + 0.5) / steps) / steps;
  }
  double chance(double t) const { return std::fmin(1.0, sweep(t) / area); }
  // The integral of the chance over [t0, t1].
  double over(double t0, double t1) const {
    double sum = 0;
    for (int i = 0; i < steps / 20; i++) sum += chance(t0 + (t1 - t0) * (i + 0.5) / (steps / 20));
    return sum * (t1 - t0) / (steps / 20);
  }
  static constexpr int steps = 20000;
};

// The Peanut's waist (t near 0.5) is much narrower than its lobes: points drawn evenly along
// the profile would crowd there. The counts in 20 bands along the profile must match the bands'
// shares of the acceptance (a chi-square test; the generator is fixed, so the figure is the same
// on every run, and with 19 degrees of freedom a figure above 50 would come by chance less than
// once in ten thousand).
TEST_F(lathe_area, peanut_points_spread_by_area_not_along_the_profile) {
  peanut s;
  constexpr int bands = 20;
  constexpr int points = 60000;
  const acceptance by_area(s);
  double share[bands], total = 0;
  for (int b = 0; b < bands; b++) total += share[b] = by_area.over(b / double(bands), (b + 1) / double(bands));
  for (double& a : share) a /= total;
  ASSERT_LT(share[bands / 2], 0.7 / bands) << "the waist is narrow";
  ASSERT_LT(by_area.chance(0.5), 0.5) << "and most tries there are turned down";

  int count[bands] = {};
  for (int n = 0; n < points; n++) {
    point3 pos, normal, params;
    s.random_point(shared_random(), pos, normal, params);
    const double t = params.x;
    ASSERT_GE(t, 0);
    ASSERT_LT(t, 1);
    // The point lies on the surface at its parameter.
    ASSERT_NEAR(pos.z, s.height(t), 1e-12);
    ASSERT_NEAR(std::hypot(pos.x, pos.y), s.radius(t), 1e-12);
    count[static_cast<int>(t * bands)]++;
  }
  double chi_square = 0;
  for (int b = 0; b < bands; b++) {
    const double expected = share[b] * points;
    chi_square += (count[b] - expected) * (count[b] - expected) / expected;
  }
  EXPECT_LT(chi_square, 50);
  // The two bands of the waist, against their area and against an even spread along t.
  const double waist = (count[bands / 2 - 1] + count[bands / 2]) / double(points);
  const double waist_area = share[bands / 2 - 1] + share[bands / 2];
  EXPECT_NEAR(waist, waist_area, waist_area * 0.15);
  EXPECT_LT(waist, 0.7 * 2.0 / bands);
}

}  // namespace
