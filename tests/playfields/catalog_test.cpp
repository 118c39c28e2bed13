// The catalog's order, names and keys, and a walk over every catalog surface.
#include <cmath>
#include <cstring>
#include <set>
#include <string>

#include "geometry/random.h"
#include "playfield_fixture.h"
#include "playfields/catalog.h"
#include "playfields/implicit.h"
#include "playfields/lathe.h"
#include "playfields/sphere_torus.h"
#include "playfields/xplicit.h"

namespace {

// The tests below index the catalog directly, so it must be filled before a test body runs.
class catalog : public surface_test {
 protected:
  void SetUp() override {
    surface_test::SetUp();
    catalog_init(); // normally done before main; a second call changes nothing
  }
};

// How far pos lies from the surface, by the surface's own description of itself.
double off_surface(playfield* p, point3 pos, point3 params) {
  if (dynamic_cast<sphere*>(p)) return std::fabs(length(pos) - 1);
  // The inner hypot is the distance from the z axis, less major_radius the distance from the
  // tube's centre circle. With radii 2 and 0.5, the point (2.5, 0, 0) gives |hypot(0.5, 0) - 0.5|
  // = 0.
  if (auto* t = dynamic_cast<torus*>(p))
    return std::fabs(std::hypot(std::hypot(pos.x, pos.y) - t->major_radius, pos.z) -
                     t->minor_radius);
  // A field value is no distance by itself; divided by the gradient's length it is one to first
  // order. For x² + y² + z² - 1 at (1.01, 0, 0) that is 0.0201 / 2.02, about 0.00995.
  if (auto* f = dynamic_cast<implicit*>(p)) return std::fabs(f->field(pos)) / length(f->gradient(pos));
  // The angle is taken from pos itself and only the profile parameter from params, so a wrong
  // params.x shows up as distance. The normal is required by the call and dropped.
  if (auto* l = dynamic_cast<lathe*>(p)) {
    point3 n;
    return length(sub(pos, l->surface_point(params.x, std::atan2(pos.y, pos.x), n)));
  }
  // Both parameters are used here, so this also checks that params still belong to pos.
  if (auto* x = dynamic_cast<xplicit*>(p)) return length(sub(pos, x->at(params.x, params.y)));
  // A surface of no known kind fails the 1e-4 bound instead of passing unmeasured.
  return HUGE_VAL;
}

bool finite(point3 p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

} // namespace

TEST_F(catalog, order_names_keys_and_terminator) {
  // The literal is split after \xF6 because a hex escape takes in every hex digit that follows,
  // and the b of "bius" is one.
  const char* names[] = {"Sphere",       "Torus",     "Thick Torus",  "Thin Torus",
                         "Top",          "Paralemon", "Peanut",       "Spool",
                         "Barrel",       "Bread",     "Bowl",         "UFO",
                         "Spiral",       "Soft Cube", "Metacage",     "Spike Ball",
                         "Fortress",     "Chair",     "Sphericon",    "Tritorus",
                         "Trefoil knot", "M\xF6" "bius strip", "M\xF6" "bius twist", "Klein bottle"};
  const char* keys[] = {"sphere",   "torus",    "thicktorus", "thintorus", "top",      "paralemon",
                        "peanut",   "spool",    "barrel",     "bread",     "bowl",     "ufo",
                        "spiral",   "softcube", "metacage",   "spikeball", "fortress", "chair",
                        "sphericon", "tritorus", "trefoil",   "moebius",   "mtwist",   "klein"};
  ASSERT_EQ(playfield_count, 24);
  // The array holds one entry more than playfield_count, a null that ends it.
  EXPECT_EQ(playfields[24], nullptr);
  std::set<std::string> seen;
  for (int i = 0; i < playfield_count; i++) {
    ASSERT_NE(playfields[i], nullptr);
    EXPECT_STREQ(playfields[i]->name, names[i]);
    EXPECT_STREQ(playfields[i]->key, keys[i]);
    EXPECT_TRUE(seen.insert(playfields[i]->key).second) << "key twice: " << keys[i];
  }
  // M, the umlaut, "bius", a space and "strip" make 1 + 1 + 4 + 1 + 5 = 12 bytes; in UTF-8 it
  // would be 13.
  EXPECT_EQ(std::strlen(playfields[21]->name), 12u); // the o-umlaut is one byte
  EXPECT_EQ(static_cast<unsigned char>(playfields[21]->name[1]), 0xF6);
  EXPECT_NE(dynamic_cast<klein*>(playfields[23]), nullptr);
  EXPECT_NE(dynamic_cast<softcube*>(playfields[13]), nullptr);
  EXPECT_NE(dynamic_cast<top*>(playfields[4]), nullptr);
}

TEST_F(catalog, twists_and_classes_never_listed) {
  // The two Möbius surfaces at 21 and 22 have twist 1, the Klein bottle at 23 has 2, and the rest
  // have 0. Moving a catalog entry means changing these indices too.
  for (int i = 0; i < playfield_count; i++)
    EXPECT_EQ(playfields[i]->twist, i == 21 || i == 22 ? 1 : (i == 23 ? 2 : 0)) << i;
  dsphere d;
  itest it;
  lsphere ls;
  ltorus lt;
  test te;
  etest et;
  EXPECT_STREQ(d.name, "implicit Sphere");
  EXPECT_STREQ(it.name, "Implicit Test");
  EXPECT_STREQ(ls.key, "lsphere");
  EXPECT_STREQ(lt.name, "Torus (Alt)");
  EXPECT_STREQ(et.name, "Explicit test");
  for (playfield* p : std::initializer_list<playfield*>{&d, &it, &te, &et})
    EXPECT_EQ(p->key, nullptr) << p->name;
}

// Each object is placed at random, then moved 300 times along its tangent and settled back, every
// step starting from the position, direction and params the last one left. The checks in the loop
// are ASSERTs because a bad state would spoil all later steps.
TEST_F(catalog, walking_keeps_every_object_on_its_surface) {
  const double step = 0.01; // a worm step is of this order
  for (int i = 0; i < playfield_count; i++) {
    playfield* p = playfields[i];
    SCOPED_TRACE(p->name);
    for (int object = 0; object < 3; object++) {
      point3 pos, dir, n, params;
      p->place_random(shared_random(), pos, dir, n, params);
      ASSERT_TRUE(finite(pos));
      EXPECT_LT(off_surface(p, pos, params), 1e-4);
      EXPECT_NEAR(length(n), 1, 1e-9);
      EXPECT_NEAR(length(dir), 1, 1e-9);
      EXPECT_NEAR(dot(dir, n), 0, 1e-9);
      for (int s = 0; s < 300; s++) {
        // wander a little, as a turning worm does
        point3 side = cross(n, dir);
        // side is at right angles to dir and at most 0.2 of it is added, so one step turns by no
        // more than atan(0.2), about 11 degrees. Normalising keeps the move exactly one step long.
        point3 heading = normalise(add(dir, scale(side, 0.2 * std::sin(s * 0.05))));
        point3 moved = add(pos, scale(heading, step));
        dir = heading;
        // settle works in place: it gets the point moved off along the tangent and the params of
        // the previous position.
        p->settle(moved, dir, n, params);
        ASSERT_TRUE(finite(moved) && finite(dir) && finite(n)) << "step " << s;
        ASSERT_LT(off_surface(p, moved, params), 1e-4) << "step " << s;
        // Settling may shift the point a little, but over 0.03 from the last position means it
        // landed on another part of the surface, which the distance check alone would not notice.
        ASSERT_LT(length(sub(moved, pos)), 3 * step) << "step " << s;
        ASSERT_NEAR(length(n), 1, 1e-9);
        ASSERT_NEAR(length(dir), 1, 1e-9);
        ASSERT_NEAR(dot(dir, n), 0, 1e-9);
        pos = moved;
      }
    }
  }
}

TEST_F(catalog, release_all_frees_every_mesh) {
  mesh.detail = 0;
  playfields[0]->prepare(mesh);
  playfields[5]->prepare(mesh);
  // Without a mesh to begin with, the null checks after the release would prove nothing.
  ASSERT_TRUE(playfields[0]->prepared && playfields[0]->points);
  catalog_release_meshes();
  // The loop also covers surfaces this test never prepared, so a release must leave those without
  // a mesh as well.
  for (int i = 0; i < playfield_count; i++) {
    EXPECT_FALSE(playfields[i]->prepared);
    EXPECT_EQ(playfields[i]->points, nullptr);
  }
  EXPECT_GT(playfields[0]->point_count, 0); // the counts survive a release
}
