// The ordered static set-up: the shared generator passes over the first sky's numbers first, as
// the star field always took them, and the catalog exists afterwards.
#include "frame/static_init.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "geometry/random.h"
#include "playfields/catalog.h"
#include "view/stars.h"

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
TEST(StaticInit, TheFirstSkyTakesTheFirstNumbersTheSharedGeneratorGoesOnAfterThemThenTheCatalog) {
  run_static_initialisers();
  std::mt19937 reference;
  const auto sky = std::make_unique<star_field>();
  for (int i = 0; i < star_count; ++i) {
    const point3 expected = reference_ball_point(reference);
    ASSERT_EQ(sky->stars[i].x, expected.x) << "star " << i;
    ASSERT_EQ(sky->stars[i].y, expected.y) << "star " << i;
    ASSERT_EQ(sky->stars[i].z, expected.z) << "star " << i;
  }
  // The meshes and everything drawn take the numbers after the sky, as they always have.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(shared_random().next32(), reference()) << i;
  ASSERT_EQ(playfield_count, 24);
  EXPECT_EQ(playfields[24], nullptr);
  for (int i = 0; i < playfield_count; ++i) EXPECT_FALSE(playfields[i]->prepared) << i;
  catalog_destroy();
}

}  // namespace
