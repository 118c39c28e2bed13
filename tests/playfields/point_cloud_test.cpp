// The "Dots" point cloud of every family and the "Preparing..." progress display.
#include <allegro.h>

#include <cmath>

#include "frame/globals.h"
#include "playfield_fixture.h"
#include "playfields/catalog.h"
#include "playfields/implicit.h"
#include "playfields/sphere_torus.h"

namespace {

class preparing : public surface_test {
 protected:
  void TearDown() override {
    ::screen = nullptr;
    surface_test::TearDown();
  }
};

} // namespace

TEST_F(preparing, dots_build_n_n_128_random_surface_points_for_every_family) {
  own_.vismode = 1;
  own_.detaillevel = 0;
  catalog_init();
  for (int i : {0, 1, 5, 12, 13, 19, 21, 23}) {
    playfield* p = playfields[i];
    p->prepare();
    EXPECT_TRUE(p->prepared);
    EXPECT_EQ(p->point_count, 4 * 4 * 128) << p->name;
    EXPECT_EQ(p->edge_count, 0) << p->name;
    EXPECT_EQ(p->edges, nullptr);
    for (int k = 0; k < p->point_count; k++) {
      ASSERT_NEAR(length(p->normals[k]), 1, 1e-9) << p->name;
      ASSERT_LE(length(p->points[k]), 1.2) << p->name;
    }
    p->release();
  }
  own_.detaillevel = 2;
  normtorus t;
  t.prepare();
  EXPECT_EQ(t.point_count, 8192);
  for (int k = 0; k < t.point_count; k++)
    ASSERT_NEAR(std::hypot(std::hypot(t.points[k].x, t.points[k].y) - 0.6, t.points[k].z), 0.4,
                1e-12);
}

TEST_F(preparing, preparing_display_on_the_screen) {
  BITMAP* fake = create_bitmap(640, 480);
  clear_to_color(fake, 0);
  ::screen = fake;
  own_.vismode = 1;
  own_.detaillevel = 0;
  sphere s;
  s.prepare();
  // the box outline
  EXPECT_EQ(getpixel(fake, 120, 241), 1);
  EXPECT_EQ(getpixel(fake, 519, 252), 1);
  EXPECT_EQ(getpixel(fake, 121, 242), 0);
  // the last step drawn is at 1920 of 2048 points: 1920 * 396 / 2048 = 371 pixels
  EXPECT_EQ(getpixel(fake, 122, 243), 1);
  EXPECT_EQ(getpixel(fake, 121 + 371, 250), 1);
  EXPECT_EQ(getpixel(fake, 122 + 371, 245), 0);
  EXPECT_EQ(getpixel(fake, 122, 251), 0);
  int text = 0;
  for (int y = 228; y < 240; y++)
    for (int x = 250; x < 390; x++) text += getpixel(fake, x, y) == 1;
  EXPECT_GT(text, 20);

  // an implicit wireframe ends with the bar full
  clear_to_color(fake, 0);
  own_.vismode = 0;
  softcube c;
  c.prepare();
  EXPECT_EQ(getpixel(fake, 121 + 396, 245), 1);
  EXPECT_EQ(getpixel(fake, 122 + 396, 245), 0); // the gap before the box's right side
  EXPECT_EQ(getpixel(fake, 519, 245), 1);
  ::screen = nullptr;
  destroy_bitmap(fake);
}

