// The star field: which stars move and show, drift and re-entry, and where a star is plotted.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "common/allegro_env.h"
#include "geometry/stars.h"
#include "settings/game_settings.h"

namespace {

class StarsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    init_allegro_for_tests();
    saved_stars.assign(star_field, star_field + star_count);
    saved_settings = settings;
    settings = &values;
    frame_time = 0.1;
    clear_to_color(screen_buffer, 0);
  }
  void TearDown() override {
    std::copy(saved_stars.begin(), saved_stars.end(), star_field);
    settings = saved_settings;
  }

  static std::vector<point3> snapshot() { return {star_field, star_field + star_count}; }
  static bool same(point3 a, point3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
  static int lit_pixels() {
    int n = 0;
    for (int y = 0; y < screen_buffer->h; ++y)
      for (int x = 0; x < screen_buffer->w; ++x) n += getpixel(screen_buffer, x, y) != 0;
    return n;
  }
  // Puts every active star behind the camera except the ones a test places itself.
  static void hide_stars(int count) {
    for (int i = 0; i < count; ++i) star_field[i] = {0, 0, 0.5};
  }

  std::vector<point3> saved_stars;
  game_settings* saved_settings = nullptr;
  game_settings values;
  double frame_time = 0;
  matrix4 camera; // at the origin looking along +z

  // One frame of drift and the stars drawn, by the settings as the game reads them.
  void move() { stars_move(values.starspeed, active_star_count(values.stars), frame_time); }
  void draw() { stars_draw(screen_buffer, camera, active_star_count(values.stars)); }
};

TEST_F(StarsTest, InitFillsTheBallInIndexOrder) {
  stars_init();
  std::vector<point3> first = snapshot();
  for (const point3& p : first) ASSERT_LE(dot(p, p), 1.0);
  EXPECT_FALSE(same(first[0], first[1]));
  EXPECT_FALSE(same(first[0], first[star_count - 1]));
}

TEST_F(StarsTest, NoneMovesAndDrawsNothing) {
  values.stars = 0;
  for (int speed = 0; speed <= star_setting_max; ++speed) {
    values.starspeed = speed;
    std::vector<point3> before = snapshot();
    move();
    draw();
    for (int i = 0; i < star_count; ++i) ASSERT_TRUE(same(star_field[i], before[i])) << i;
    EXPECT_EQ(lit_pixels(), 0);
  }
}

TEST_F(StarsTest, StaticStarsStayButStillShow) {
  stars_init();
  values.stars = 1;
  values.starspeed = 0;
  std::vector<point3> before = snapshot();
  move();
  draw();
  for (int i = 0; i < star_count; ++i) ASSERT_TRUE(same(star_field[i], before[i])) << i;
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
    values.starspeed = c.starspeed;
    for (int i = 0; i < star_count; ++i) star_field[i] = {0.01 * (i % 50), -0.2, -0.5};
    frame_time = 0.05;
    move();
    for (int i = 0; i < star_count; ++i) {
      double want_z = i < c.moved ? -0.5 + c.speed * 0.05 : -0.5;
      ASSERT_NEAR(star_field[i].z, want_z, 1e-15) << "star " << i;
      ASSERT_EQ(star_field[i].x, 0.01 * (i % 50)) << "star " << i;
    }
  }
}

TEST_F(StarsTest, DenseToSillyBringsInStarsThatNeverMoved) {
  values.stars = 3;
  values.starspeed = 4;
  std::vector<point3> before = snapshot();
  for (int frame = 0; frame < 20; ++frame) move();
  for (int i = 3 * stars_per_step; i < star_count; ++i) ASSERT_TRUE(same(star_field[i], before[i])) << i;
  int moved = 0;
  for (int i = 0; i < 3 * stars_per_step; ++i) moved += !same(star_field[i], before[i]);
  EXPECT_EQ(moved, 3 * stars_per_step);
}

TEST_F(StarsTest, StarLeavingTheBallReentersOnTheFarSurface) {
  values.stars = 1;
  values.starspeed = 4;          // 1.5 units per second
  frame_time = 0.1;            // 0.15 per frame
  hide_stars(stars_per_step);
  star_field[0] = {0.3, -0.2, 0.85};  // 0.3^2 + 0.2^2 + 1.0^2 > 1: leaves
  star_field[1] = {0.3, -0.2, 0.70};  // 0.3^2 + 0.2^2 + 0.85^2 < 1: stays
  move();
  const point3 back = star_field[0];
  EXPECT_LT(back.z, 0);
  EXPECT_NEAR(dot(back, back), 1.0, 1e-12);
  EXPECT_LE(back.x * back.x + back.y * back.y, 1.0);
  EXPECT_NEAR(star_field[1].z, 0.85, 1e-15);
  EXPECT_EQ(star_field[1].x, 0.3);
  // Re-entered stars keep drifting in from the far side.
  for (int frame = 0; frame < 200; ++frame) move();
  for (int i = 0; i < stars_per_step; ++i) ASSERT_LE(dot(star_field[i], star_field[i]), 1 + 1e-12);
}

TEST_F(StarsTest, StarIsPlottedMirroredThroughTheCamera) {
  values.stars = 1;
  hide_stars(stars_per_step);
  // Depth along the backward axis 0.5, so 600 pixels per unit, both screen axes negated.
  star_field[7] = {-0.1, 0.05, -0.5};
  draw();
  EXPECT_EQ(lit_pixels(), 1);
  // x: 0.1 * 600 + 319.5; y: -0.05 * 600 + 239.5; grey: (1 - |p|) * 32 + 32.
  const int grey = static_cast<int>((1 - std::sqrt(0.01 + 0.0025 + 0.25)) * 32) + 32;
  EXPECT_EQ(grey, 47);
  EXPECT_EQ(getpixel(screen_buffer, 379, 209), grey);

  // The same star near the centre of the ball is brighter; one on the surface is darkest.
  clear_to_color(screen_buffer, 0);
  star_field[7] = {0, 0, -1e-3};
  star_field[8] = {0, 0.6, -0.8};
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
  star_field[0] = {0.5, 0.5, 0};          // depth 0
  star_field[1] = {0.5, 0.5, -1e-300};    // lands at an enormous pixel distance
  star_field[2] = {-0.5, 0, -0.5};        // 300 pixels right of centre: still on screen
  draw();
  EXPECT_EQ(lit_pixels(), 1);
  EXPECT_NE(getpixel(screen_buffer, 619, 239), 0);
}

}  // namespace
