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
  mesh.dots = true;
  mesh.detail = 0;
  catalog_init();
  for (int i : {0, 1, 5, 12, 13, 19, 21, 23}) {
    playfield* p = playfields[i];
    p->prepare(mesh);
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
  mesh.detail = 2;
  normtorus t;
  t.prepare(mesh);
  EXPECT_EQ(t.point_count, 8192);
  for (int k = 0; k < t.point_count; k++)
    ASSERT_NEAR(std::hypot(std::hypot(t.points[k].x, t.points[k].y) - 0.6, t.points[k].z), 0.4,
                1e-12);
}

TEST_F(preparing, preparing_display_on_the_screen) {
  BITMAP* fake = create_bitmap(640, 480);
  clear_to_color(fake, 0);
  ::screen = fake;
  mesh.dots = true;
  mesh.detail = 0;
  sphere s;
  s.prepare(mesh);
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
  mesh.dots = false;
  softcube c;
  c.prepare(mesh);
  EXPECT_EQ(getpixel(fake, 121 + 396, 245), 1);
  EXPECT_EQ(getpixel(fake, 122 + 396, 245), 0); // the gap before the box's right side
  EXPECT_EQ(getpixel(fake, 519, 245), 1);
  ::screen = nullptr;
  destroy_bitmap(fake);
}


// A surface builds what it is asked for, whatever the options say, and builds again only when
// the choice changes: the same surface can be drawn with another look, and a menu that prepares
// the same choice twice does not rebuild (nor redraw the bar).
TEST_F(preparing, a_surface_builds_the_choice_it_is_given_and_keeps_it_until_another) {
  own_.detaillevel = 5; // the options must not matter
  own_.vismode = 1;
  sphere s;
  // Sphere wireframe of m = 4n: m - 1 rings of m points and the poles; ring, ring-to-ring and
  // pole edges.
  auto points = [](int m) { return (m - 1) * m + 2; };
  auto edges = [](int m) { return (m - 1) * m + (m - 2) * m + 2 * m; };
  struct step {
    mesh_choice choice;
    int points, edges;
    bool rebuilt;
  };
  const step steps[] = {
      {{0, false}, points(16), edges(16), true},
      {{0, false}, points(16), edges(16), false}, // the same choice keeps the mesh
      {{0, true}, 4 * 4 * 128, 0, true},          // the same detail as dots
      {{1, true}, 6 * 6 * 128, 0, true},          // finer dots
      {{1, false}, points(24), edges(24), true},  // back to lines
  };
  const point3 mark{42, 42, 42}; // left in the mesh: a build overwrites it
  for (const step& st : steps) {
    SCOPED_TRACE(std::to_string(st.choice.detail) + (st.choice.dots ? " dots" : " lines"));
    s.prepare(st.choice);
    ASSERT_TRUE(s.prepared_for(st.choice));
    EXPECT_EQ(s.point_count, st.points);
    EXPECT_EQ(s.edge_count, st.edges);
    EXPECT_EQ(s.points[0].x != mark.x, st.rebuilt);
    s.points[0] = mark;
  }
  EXPECT_FALSE(s.prepared_for(mesh_choice{1, true}));
  s.release();
  EXPECT_FALSE(s.prepared_for(mesh_choice{1, false}));
}
