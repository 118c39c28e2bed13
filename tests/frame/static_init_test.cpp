// The ordered static set-up: the star field must take the very first random numbers.
#include "frame/static_init.h"

#include <gtest/gtest.h>

#include <random>

#include "geometry/stars.h"
#include "playfields/catalog.h"

namespace {

// The generator's reference sequence, turned into ball points the same way the game does.
point3 reference_ball_point(std::mt19937& reference) {
  auto next = [&] { return 2 * (reference() * (1.0 / 4294967296.0)) - 1; };
  for (;;) {
    double x = next(), y = next(), z = next();
    if (x * x + y * y + z * z <= 1) return {x, y, z};
  }
}

// ctest runs every test in a fresh process, so the generator is untouched here.
TEST(StaticInit, StarsTakeTheFirstRandomNumbersThenTheCatalogExists) {
  run_static_initialisers();
  std::mt19937 reference;
  for (int i : {0, 1, 2}) {
    point3 expected = reference_ball_point(reference);
    EXPECT_EQ(star_field[i].x, expected.x) << "star " << i;
    EXPECT_EQ(star_field[i].y, expected.y) << "star " << i;
    EXPECT_EQ(star_field[i].z, expected.z) << "star " << i;
  }
  ASSERT_EQ(playfield_count, 24);
  EXPECT_EQ(playfields[24], nullptr);
  for (int i = 0; i < playfield_count; ++i) EXPECT_FALSE(playfields[i]->prepared) << i;
  catalog_destroy();
}

}  // namespace
