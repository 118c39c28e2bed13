// The star field: the first sky, which stars move and show, drift and re-entry, and where a star
// is plotted.
#include "view/stars.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "common/allegro_env.h"
#include "geometry/random.h"
#include "view/look.h"

namespace {

class StarsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    init_allegro_for_tests();
    frame_time = 0.1;
    clear_to_color(screen_buffer, 0);
  }

  std::vector<point3> snapshot() const { return {stars, stars + star_count}; }
  static bool same(point3 a, point3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
  static int lit_pixels() {
    int n = 0;
    for (int y = 0; y < screen_buffer->h; ++y)
      for (int x = 0; x < screen_buffer->w; ++x) n += getpixel(screen_buffer, x, y) != 0;
    return n;
  }
  // Puts every active star behind the camera except the ones a test places itself.
  void hide_stars(int count) {
    for (int i = 0; i < count; ++i) stars[i] = {0, 0, 0.5};
  }

  std::unique_ptr<star_field> sky = std::make_unique<star_field>(); // large: never on the stack
  point3* const stars = sky->stars;
  look values; // its stars and star speed, as the view reads them
  double frame_time = 0;
  matrix4 camera; // at the origin looking along +z

  // One frame of drift and the stars drawn, by the look as the view reads it.
  void move() {
    stars_move(*sky, values.star_speed, active_star_count(values.stars), frame_time, shared_random());
  }
  void draw() { stars_draw(*sky, screen_buffer, camera, active_star_count(values.stars)); }
};

TEST_F(StarsTest, EveryFirstSkyIsTheSameBallOfStarsInIndexOrder) {
  std::vector<point3> first = snapshot();
  for (const point3& p : first) ASSERT_LE(dot(p, p), 1.0);
  EXPECT_FALSE(same(first[0], first[1]));
  EXPECT_FALSE(same(first[0], first[star_count - 1]));
  // Whatever the shared generator has drawn meanwhile, a new sky begins the same.
  for (int i = 0; i < 1000; ++i) shared_random().next32();
  const auto again = std::make_unique<star_field>();
  for (int i = 0; i < star_count; ++i) ASSERT_TRUE(same(again->stars[i], first[i])) << i;
  // And the shared generator's pass over a first sky draws exactly what a sky takes.
  mt_generator passed, filled;
  pass_over_first_sky(passed);
  for (int i = 0; i < star_count; ++i) ASSERT_TRUE(same(filled.in_ball(), first[i])) << i;
  EXPECT_EQ(passed, filled);
}

TEST_F(StarsTest, NoneMovesAndDrawsNothing) {
  values.stars = 0;
  for (int speed = 0; speed <= star_setting_max; ++speed) {
    values.star_speed = speed;
    std::vector<point3> before = snapshot();
    move();
    draw();
    for (int i = 0; i < star_count; ++i) ASSERT_TRUE(same(stars[i], before[i])) << i;
    EXPECT_EQ(lit_pixels(), 0);
  }
}

TEST_F(StarsTest, StaticStarsStayButStillShow) {
  values.stars = 1;
  values.star_speed = 0;
  std::vector<point3> before = snapshot();
  move();
  draw();
  for (int i = 0; i < star_count; ++i) ASSERT_TRUE(same(stars[i], before[i])) << i;
  EXPECT_GT(lit_pixels(), 100);
}

TEST_F(StarsTest, DriftMovesOnlyTheActiveStarsAlongZ) {
  struct drift_case {
    int stars, starspeed, moved;
    double speed;
  };
  const drift_case cases[] = {
      {1, 1, 4096, 0.09375}, {2, 2, 8192, 0.375},  {3, 3, 12288, 0.84375},
      {4, 4, 16384, 1.5},    {9, 9, 16384, 1.5},   // beyond the table: the highest entry
      {-2, 2, 0, 0.375},     {2, -3, 8192, 0},     // below the table: none, static
  };
  for (const drift_case& c : cases) {
    SCOPED_TRACE(testing::Message() << "stars " << c.stars << " starspeed " << c.starspeed);
    values.stars = c.stars;
    values.star_speed = c.starspeed;
    for (int i = 0; i < star_count; ++i) stars[i] = {0.01 * (i % 50), -0.2, -0.5};
    frame_time = 0.05;
    move();
    for (int i = 0; i < star_count; ++i) {
      double want_z = i < c.moved ? -0.5 + c.speed * 0.05 : -0.5;
      ASSERT_NEAR(stars[i].z, want_z, 1e-15) << "star " << i;
      ASSERT_EQ(stars[i].x, 0.01 * (i % 50)) << "star " << i;
    }
  }
}

TEST_F(StarsTest, DenseToSillyBringsInStarsThatNeverMoved) {
  values.stars = 3;
  values.star_speed = 4;
  std::vector<point3> before = snapshot();
  for (int frame = 0; frame < 20; ++frame) move();
  for (int i = 3 * stars_per_step; i < star_count; ++i) ASSERT_TRUE(same(stars[i], before[i])) << i;
  int moved = 0;
  for (int i = 0; i < 3 * stars_per_step; ++i) moved += !same(stars[i], before[i]);
  EXPECT_EQ(moved, 3 * stars_per_step);
}

TEST_F(StarsTest, StarLeavingTheBallReentersOnTheFarSurface) {
  values.stars = 1;
  values.star_speed = 4;          // 1.5 units per second
  frame_time = 0.1;            // 0.15 per frame
  hide_stars(stars_per_step);
  stars[0] = {0.3, -0.2, 0.85};  // 0.3^2 + 0.2^2 + 1.0^2 > 1: leaves
  stars[1] = {0.3, -0.2, 0.70};  // 0.3^2 + 0.2^2 + 0.85^2 < 1: stays
  move();
  const point3 back = stars[0];
  EXPECT_LT(back.z, 0);
  EXPECT_NEAR(dot(back, back), 1.0, 1e-12);
  EXPECT_LE(back.x * back.x + back.y * back.y, 1.0);
  EXPECT_NEAR(stars[1].z, 0.85, 1e-15);
  EXPECT_EQ(stars[1].x, 0.3);
  // Re-entered stars keep drifting in from the far side.
  for (int frame = 0; frame < 200; ++frame) move();
  for (int i = 0; i < stars_per_step; ++i) ASSERT_LE(dot(stars[i], stars[i]), 1 + 1e-12);
}

TEST_F(StarsTest, StarIsPlottedMirroredThroughTheCamera) {
  values.stars = 1;
  hide_stars(stars_per_step);
  // Depth along the backward axis 0.5, so 600 pixels per unit, both screen axes negated.
  stars[7] = {-0.1, 0.05, -0.5};
  draw();
  EXPECT_EQ(lit_pixels(), 1);
  // x: 0.1 * 600 + 319.5; y: -0.05 * 600 + 239.5; grey: (1 - |p|) * 32 + 32.
  const int grey = static_cast<int>((1 - std::sqrt(0.01 + 0.0025 + 0.25)) * 32) + 32;
  EXPECT_EQ(grey, 47);
  EXPECT_EQ(getpixel(screen_buffer, 379, 209), grey);

  // The same star near the centre of the ball is brighter; one on the surface is darkest.
  clear_to_color(screen_buffer, 0);
  stars[7] = {0, 0, -1e-3};
  stars[8] = {0, 0.6, -0.8};
  draw();
  EXPECT_EQ(getpixel(screen_buffer, 319, 239), 63);
  EXPECT_EQ(getpixel(screen_buffer, 319, 239 - 225), 32);

  // Turned half round (and moved, which stars ignore), the camera sees the other side: the
  // hidden stars at (0, 0, 0.5) show in the centre and the two placed ones vanish.
  clear_to_color(screen_buffer, 0);
  camera = matrix4_from_rows({-1, 0, 0}, {0, 1, 0}, {0, 0, -1}, {5, 5, 5});
  draw();
  EXPECT_EQ(lit_pixels(), 1);
  EXPECT_EQ(getpixel(screen_buffer, 319, 239), 48);
}

TEST_F(StarsTest, StarsAtTheCameraPlaneOrFarOffScreenAreSkipped) {
  values.stars = 1;
  hide_stars(stars_per_step);
  stars[0] = {0.5, 0.5, 0};          // depth 0
  stars[1] = {0.5, 0.5, -1e-300};    // lands at an enormous pixel distance
  stars[2] = {-0.5, 0, -0.5};        // 300 pixels right of centre: still on screen
  draw();
  EXPECT_EQ(lit_pixels(), 1);
  EXPECT_NE(getpixel(screen_buffer, 619, 239), 0);
}

}  // namespace
