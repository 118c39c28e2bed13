// Drawing a surface's mesh: wireframe lines and their shades, dots, an unknown look.
#include "view/surface_picture.h"

#include <allegro.h>

#include <cmath>

#include "frame/globals.h"
#include "geometry/camera.h"
#include "playfields/playfield_fixture.h"
#include "playfields/sphere_torus.h"
#include "view/look.h"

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
    clear_to_color(screen_buffer, 0);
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
    draw_surface(screen_buffer, mesh, camera_, surface_wireframe, smooth);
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
  draw_surface(screen_buffer, mesh, camera_, surface_wireframe, false);
  EXPECT_EQ(mesh.screen[0].shade, 3);
  EXPECT_EQ(mesh.screen[1].shade, 4);
  EXPECT_EQ(getpixel(screen_buffer, 400, 239), 67);

  three_points back({0, 0, 1}); // facing away
  clear_to_color(screen_buffer, 0);
  draw_surface(screen_buffer, back, camera_, surface_wireframe, false);
  EXPECT_EQ(getpixel(screen_buffer, 400, 239), 64);
  back.twist = 1; // one-sided surfaces shade their back like their front
  draw_surface(screen_buffer, back, camera_, surface_wireframe, false);
  EXPECT_EQ(getpixel(screen_buffer, 400, 239), 128);
}

TEST_F(drawing, dots_and_unknown_looks) {
  three_points mesh({0, 0, -1});
  draw_surface(screen_buffer, mesh, camera_, surface_dots, false);
  EXPECT_EQ(count_lit(), 2);
  EXPECT_EQ(getpixel(screen_buffer, 319, 239), 128);
  EXPECT_EQ(getpixel(screen_buffer, 469, 239), 128);
  clear_to_color(screen_buffer, 0);
  draw_surface(screen_buffer, mesh, camera_, 7, false);
  EXPECT_EQ(count_lit(), 0);
}

TEST_F(drawing, a_prepared_mesh_survives_an_antialias_change_and_release_is_harmless_twice) {
  sphere s;
  s.release();
  s.prepare(mesh);
  point3* before = s.points;
  draw_surface(screen_buffer, s, camera_, surface_wireframe, !own_.antialias);
  EXPECT_EQ(s.points, before);
  s.release();
  s.release();
  EXPECT_FALSE(s.prepared);
  EXPECT_EQ(s.points, nullptr);
  clear_to_color(screen_buffer, 0);
  draw_surface(screen_buffer, s, camera_, surface_wireframe, false); // no mesh: nothing read
  EXPECT_EQ(count_lit(), 0);
}
