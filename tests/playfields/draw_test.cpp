// Drawing the mesh, the "Dots" point cloud and the "Preparing..." progress display.
#include <allegro.h>

#include <cmath>
#include <memory>

#include "frame/globals.h"
#include "geometry/camera.h"
#include "playfield_fixture.h"
#include "playfields/catalog.h"
#include "playfields/implicit.h"
#include "playfields/lathe.h"
#include "playfields/sphere_torus.h"
#include "playfields/xplicit.h"

namespace {

// A hand-made mesh in front of (and behind) a camera at the origin looking along +z.
class three_points : public playfield {
 public:
  explicit three_points(point3 facing) {
    point_count = 3;
    edge_count = 2;
    allocate_mesh();
    points[0] = {0, 0, 1};      // screen (319, 239)
    points[1] = {0.5, 0, 1};    // screen (469, 239)
    points[2] = {0.2, 0, -1};   // behind the camera
    for (int i = 0; i < 3; i++) normals[i] = facing;
    edges[0] = {0, 1};
    edges[1] = {0, 2};
    prepared = true;
  }
};

class drawing : public surface_test {
 protected:
  void SetUp() override {
    surface_test::SetUp();
    own_.stars = 0;
    clear_to_color(screen_buffer, 0);
  }
  void TearDown() override {
    ::screen = nullptr;
    surface_test::TearDown();
  }

  int count_lit() const {
    int lit = 0;
    for (int y = 0; y < screen_buffer->h; y++)
      for (int x = 0; x < screen_buffer->w; x++)
        if (getpixel(screen_buffer, x, y)) lit++;
    return lit;
  }

  camera_rig camera_; // starts at the identity
};

} // namespace

TEST_F(drawing, wireframe_skips_an_edge_with_an_end_behind_the_camera) {
  three_points mesh({0, 0, -1}); // facing the camera: shade 64
  for (bool smooth : {false, true}) {
    clear_to_color(screen_buffer, 0);
    own_.antialias = smooth;
    mesh.draw(screen_buffer, camera_);
    EXPECT_EQ(mesh.screen[2].shade, -1);
    // only the visible edge, a horizontal line, in full shade
    EXPECT_EQ(count_lit(), 469 - 319 + 1) << "antialias " << smooth;
    for (int x = 319; x <= 469; x++) ASSERT_EQ(getpixel(screen_buffer, x, 239), 64 + 64);
  }
}

TEST_F(drawing, edge_shade_is_the_truncated_mean_and_one_sided_backs_are_dark) {
  three_points mesh({0, 0, -1});
  // exact binary fractions, so 64 * z is exactly 3 and 4
  mesh.normals[0] = {0, std::sqrt(1 - 0.046875 * 0.046875), -0.046875}; // shade 3
  mesh.normals[1] = {0, std::sqrt(1 - 0.0625 * 0.0625), -0.0625};       // shade 4
  mesh.draw(screen_buffer, camera_);
  EXPECT_EQ(mesh.screen[0].shade, 3);
  EXPECT_EQ(mesh.screen[1].shade, 4);
  EXPECT_EQ(getpixel(screen_buffer, 400, 239), 67);

  three_points back({0, 0, 1}); // facing away
  clear_to_color(screen_buffer, 0);
  back.draw(screen_buffer, camera_);
  EXPECT_EQ(getpixel(screen_buffer, 400, 239), 64);
  back.twist = 1; // one-sided surfaces shade their back like their front
  back.draw(screen_buffer, camera_);
  EXPECT_EQ(getpixel(screen_buffer, 400, 239), 128);
}

TEST_F(drawing, dots_and_unknown_looks) {
  three_points mesh({0, 0, -1});
  own_.vismode = 1;
  mesh.draw(screen_buffer, camera_);
  EXPECT_EQ(count_lit(), 2);
  EXPECT_EQ(getpixel(screen_buffer, 319, 239), 128);
  EXPECT_EQ(getpixel(screen_buffer, 469, 239), 128);
  clear_to_color(screen_buffer, 0);
  own_.vismode = 7;
  mesh.draw(screen_buffer, camera_);
  EXPECT_EQ(count_lit(), 0);
}

TEST_F(drawing, dots_build_n_n_128_random_surface_points_for_every_family) {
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

TEST_F(drawing, preparing_display_on_the_screen) {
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

TEST_F(drawing, a_prepared_mesh_survives_an_antialias_change_and_release_is_harmless_twice) {
  sphere s;
  s.release();
  s.prepare();
  point3* before = s.points;
  own_.antialias = !own_.antialias;
  s.draw(screen_buffer, camera_);
  EXPECT_EQ(s.points, before);
  s.release();
  s.release();
  EXPECT_FALSE(s.prepared);
  EXPECT_EQ(s.points, nullptr);
  s.draw(screen_buffer, camera_); // no mesh: nothing drawn, nothing read
}
