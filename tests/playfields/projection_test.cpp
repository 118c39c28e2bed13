// Projection and settling on each family: the worked examples, the ends of open surfaces and the
// places where the formulas divide by zero.
#include <cmath>
#include <limits>

#include "playfield_fixture.h"
#include "geometry/random.h"
#include "playfields/implicit.h"
#include "playfields/lathe.h"
#include "playfields/sphere_torus.h"
#include "playfields/xplicit.h"

namespace {

void expect_point(point3 got, point3 want, double tol) {
  EXPECT_NEAR(got.x, want.x, tol);
  EXPECT_NEAR(got.y, want.y, tol);
  EXPECT_NEAR(got.z, want.z, tol);
}

bool finite(point3 p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

class projection : public surface_test {};

// A field with no zero at all: the march can never change sign.
class never_zero : public implicit {
 public:
  double field(const point3& p) const override { return dot(p, p) + 1; }
};

// A field that is zero nowhere and flat everywhere: the gradient vanishes.
class flat_field : public implicit {
 public:
  double field(const point3&) const override { return 2; }
};

// A sphere turned inside out: the field grows towards the centre, where its gradient is zero.
class inverted_sphere : public implicit {
 public:
  double field(const point3& p) const override { return 1 - dot(p, p); } // inside out sphere
};

} // namespace

TEST_F(projection, sphere_and_torus_examples) {
  point3 params;
  sphere s;
  point3 pos = {0, 0, 2}, n;
  s.project(pos, n, params);
  expect_point(pos, {0, 0, 1}, 1e-15);
  expect_point(n, {0, 0, 1}, 1e-15);

  normtorus t;
  pos = {2, 0, 0};
  t.project(pos, n, params);
  expect_point(pos, {1, 0, 0}, 1e-15);
  expect_point(n, {1, 0, 0}, 1e-15);
  pos = {0.6, 0, 1};
  t.project(pos, n, params);
  expect_point(pos, {0.6, 0, 0.4}, 1e-15);
  expect_point(n, {0, 0, 1}, 1e-15);
}

TEST_F(projection, sphere_and_torus_degenerate_points_get_defined_results) {
  point3 params, n;
  sphere s;
  point3 pos = {0, 0, 0};
  s.project(pos, n, params);
  expect_point(pos, {0, 0, 1}, 0);
  expect_point(n, {0, 0, 1}, 0);

  thintorus t;
  // on the axis: the tube on +x is taken
  pos = {0, 0, 0.1};
  t.project(pos, n, params);
  ASSERT_TRUE(finite(pos) && finite(n));
  EXPECT_NEAR(std::hypot(std::hypot(pos.x, pos.y) - 0.7, pos.z), 0.3, 1e-12);
  EXPECT_GT(pos.x, 0);
  // at a tube centre: the point outward from the axis
  pos = {0, 0.7, 0};
  t.project(pos, n, params);
  expect_point(pos, {0, 1, 0}, 1e-15);
  expect_point(n, {0, 1, 0}, 1e-15);
  // not a number in, a surface point out
  pos = {std::nan(""), 0, 0};
  s.project(pos, n, params);
  EXPECT_TRUE(finite(pos) && finite(n));
}

TEST_F(projection, softcube_find_surface_from_outside_and_from_on_the_surface) {
  softcube c;
  point3 p = c.find_surface({1, 0, 0});
  EXPECT_NEAR(p.x, 0.75, 0.01 / 1024 + 1e-12);
  EXPECT_EQ(p.y, 0);
  EXPECT_EQ(p.z, 0);
  point3 pos = {1, 0, 0}, n, params;
  c.project(pos, n, params);
  expect_point(n, {1, 0, 0}, 1e-9);

  // exactly on the surface counts as outside: it marches in one step, then bisects back
  point3 on = c.find_surface({0.75, 0, 0});
  EXPECT_LT(std::fabs(on.x - 0.75), 0.01 / 1024 + 1e-12);
  EXPECT_LT(on.x, 0.75); // the last bisection step lands on the inside
}

TEST_F(projection, find_surface_march_is_bounded_and_returns_the_best_point) {
  never_zero z;
  point3 p = z.find_surface({0.5, 0, 0});
  ASSERT_TRUE(finite(p));
  // it walks down towards the minimum at the origin, the smallest value it can reach
  EXPECT_LT(length(p), 0.02);

  flat_field f;
  p = f.find_surface({0.3, 0.4, 0});
  ASSERT_TRUE(finite(p));
  point3 pos = {0, 0, 0}, n, params;
  f.project(pos, n, params);
  EXPECT_TRUE(finite(pos));
  EXPECT_NEAR(length(n), 1, 1e-12);
}

TEST_F(projection, implicit_normal_where_the_gradient_vanishes_is_a_unit_vector) {
  inverted_sphere h;
  point3 n = h.outward_normal({0, 0, 0}); // gradient 0 at the centre
  EXPECT_NEAR(length(n), 1, 1e-12);
  n = h.outward_normal({0.5, 0, 0});
  expect_point(n, {-1, 0, 0}, 1e-6); // the field grows inward here
}

TEST_F(projection, implicit_random_points_lie_on_their_surface) {
  softcube c;
  sphericon s;
  tritorus t;
  chair ch;
  for (implicit* f : std::initializer_list<implicit*>{&c, &s, &t, &ch})
    for (int i = 0; i < 50; i++) {
      point3 pos, n, params;
      f->random_point(shared_random(), pos, n, params);
      ASSERT_TRUE(finite(pos)) << f->name;
      EXPECT_LT(std::fabs(f->field(pos)) / length(f->gradient(pos)), 2e-4) << f->name;
      EXPECT_NEAR(length(n), 1, 1e-9);
    }
}

TEST_F(projection, sphericon_halves_are_cones_about_z_and_about_y) {
  sphericon s;
  // x > 0: the cone about z; x <= 0: the cone about y
  EXPECT_DOUBLE_EQ(s.field({0.3, 0.5, 0.2}),
                   std::pow(0.09 + 0.25, 0.525) + std::pow(0.2, 1.05) - 1);
  EXPECT_DOUBLE_EQ(s.field({-0.3, 0.5, 0.2}),
                   std::pow(0.09 + 0.04, 0.525) + std::pow(0.5, 1.05) - 1);
  EXPECT_DOUBLE_EQ(s.field({0, 0.5, 0.2}), std::pow(0.04, 0.525) + std::pow(0.5, 1.05) - 1);
}

TEST_F(projection, paralemon_area_and_settle_examples) {
  para p;
  p.measure_profile();
  EXPECT_NEAR(p.area, 1.7451, 5e-5);
  EXPECT_FALSE(p.closed);

  point3 pos = {0, 0.9, 0}, dir = {1, 0, 0}, n, params = {0.5, 0, 0};
  p.settle(pos, dir, n, params);
  expect_point(pos, {0, 1, 0}, 1e-9);
  expect_point(n, {0, 1, 0}, 1e-6);
  EXPECT_NEAR(params.x, 0.5, 1e-8);

  pos = {0.5, 0, 0.2};
  params = {0.6, 0, 0};
  dir = {0, 1, 0};
  p.settle(pos, dir, n, params);
  EXPECT_NEAR(params.x, 0.7321, 1e-4);
  expect_point(pos, {0.7846, 0, 0.4642}, 1e-4);
  EXPECT_NEAR(length(dir), 1, 1e-12);
  EXPECT_NEAR(dot(dir, n), 0, 1e-12);
}

TEST_F(projection, lathe_settle_on_the_axis_gets_a_defined_result) {
  peanut pe;
  pe.measure_profile();
  point3 pos = {0, 0, 0.2}, dir = {0, 0, 1}, n, params = {0.5, 0, 0};
  pe.settle(pos, dir, n, params);
  ASSERT_TRUE(finite(pos) && finite(n) && finite(dir));
  EXPECT_GT(pos.x, 0); // the meridian on +x
  EXPECT_EQ(pos.y, 0);
  EXPECT_NEAR(length(n), 1, 1e-12);
  EXPECT_NEAR(length(dir), 1, 1e-12);

  // the centre of a circular profile is equally near to all of it: the search still ends
  ltorus lt;
  lt.measure_profile();
  pos = {0.6, 0, 0};
  params = {0.3, 0, 0};
  lt.settle(pos, dir, n, params);
  ASSERT_TRUE(finite(pos));
  EXPECT_NEAR(std::hypot(std::hypot(pos.x, pos.y) - 0.6, pos.z), 0.4, 1e-9);
}

TEST_F(projection, spiral_rims_turn_the_object_back) {
  spiral s;
  s.measure_profile();
  for (double end : {0.0, 1.0}) {
    double inward = end == 0 ? 1 : -1; // the direction of growing t from the rim, inward
    double t = end;
    point3 n;
    point3 rim = s.surface_point(t, 0, n);
    // heading out over the rim along the meridian
    point3 along = normalise(point3{s.r_slope(t), 0, s.z_slope(t)});
    point3 out = scale(along, -inward);
    point3 pos = add(rim, scale(out, 0.01));
    point3 dir = out, params = {end == 0 ? 0.002 : 0.998, 0, 0};
    s.settle(pos, dir, n, params);
    EXPECT_NEAR(params.x, end, 1e-7) << "rim " << end; // the narrowing stops within 1e-8
    EXPECT_LT(dot(dir, out), -0.9) << "rim " << end;
    EXPECT_NEAR(length(dir), 1, 1e-12);
  }
}

TEST_F(projection, paralemon_pole_turns_back_too) {
  para p;
  p.measure_profile();
  point3 n, params = {0.01, 0, 0};
  point3 pos = {0.0, 0.0, -1.01};
  pos.x = 1e-3;
  point3 dir = {-1, 0, 0};
  p.settle(pos, dir, n, params);
  EXPECT_EQ(params.x, 0);
  ASSERT_TRUE(finite(dir));
  EXPECT_GT(dir.x, 0.5); // heading away from the pole again
}

TEST_F(projection, parametric_settle_keeps_a_point_already_on_the_surface) {
  moebius m;
  klein k;
  trefoil t;
  mtwist w;
  for (xplicit* x : std::initializer_list<xplicit*>{&m, &k, &t, &w}) {
    x->measure_seams();
    for (point3 uv : {point3{0.1, 0.3, 0}, point3{0.77, 0.6, 0}, point3{1.4, 0.5, 0}}) {
      point3 pos = x->at(uv.x, uv.y), dir = {0.3, 0.2, 0.9}, n, params = uv;
      point3 before = pos;
      x->settle(pos, dir, n, params);
      EXPECT_EQ(params.x, uv.x) << x->name;
      EXPECT_EQ(params.y, uv.y) << x->name;
      expect_point(pos, before, 0);
    }
  }
}

TEST_F(projection, parametric_settle_finds_the_nearest_point_from_off_the_surface) {
  trefoil t;
  t.measure_seams();
  point3 on = t.at(0.2, 0.4), n = t.unit_normal(0.2, 0.4);
  point3 pos = add(on, scale(n, 0.01)), dir = {1, 0, 0}, params = {0.205, 0.41, 0};
  t.settle(pos, dir, n, params);
  expect_point(pos, on, 1e-6);
  EXPECT_NEAR(params.x, 0.2, 1e-6);
  EXPECT_NEAR(params.y, 0.4, 1e-6);
}

TEST_F(projection, moebius_edges_turn_back_and_a_trip_around_flips_the_normal) {
  moebius m;
  m.measure_seams();
  for (double edge : {0.0, 1.0}) {
    double v = edge == 0 ? 0.01 : 0.99;
    point3 across = normalise(m.v_derivative(0.3, v));
    point3 out = scale(across, edge == 0 ? -1 : 1);
    point3 pos = add(m.at(0.3, edge), scale(out, 0.02)), dir = out, n, params = {0.3, v, 0};
    m.settle(pos, dir, n, params);
    EXPECT_EQ(params.y, edge);
    EXPECT_LT(dot(dir, out), -0.9) << "edge " << edge;
  }
  point3 n1 = m.unit_normal(0.2, 0.3), n2 = m.unit_normal(0.7, 0.7);
  expect_point(add(n1, n2), {0, 0, 0}, 1e-6);
  expect_point(m.at(0.2, 0.3), m.at(0.7, 0.7), 1e-12);
}

TEST_F(projection, parametric_settle_is_bounded_for_points_far_off) {
  klein k;
  k.measure_seams();
  point3 pos = {5, -7, 3}, dir = {0, 0, 1}, n, params = {0.3, 0.2, 0};
  k.settle(pos, dir, n, params);
  EXPECT_TRUE(finite(pos) && finite(n) && finite(dir));
  point3 nan_pos = {std::numeric_limits<double>::quiet_NaN(), 0, 0};
  params = {0.3, 0.2, 0};
  k.settle(nan_pos, dir, n, params);
  EXPECT_TRUE(finite(nan_pos) && finite(n) && finite(params));
}

namespace {

// A profile that never leaves one point: no length, no area, no slope.
class point_profile : public lathe {
 public:
  double height(double) const override { return 0.5; }
  double radius(double) const override { return 0.3; }
};

// A map that does not depend on v: its v derivative vanishes everywhere.
class folded_map : public xplicit {
 public:
  point3 map(double u, double) const override {
    return {std::cos(6.283185307179586 * u), std::sin(6.283185307179586 * u), 0};
  }
};

} // namespace

TEST_F(projection, degenerate_profiles_and_maps_still_give_unit_vectors_and_end) {
  point_profile pp;
  pp.measure_profile();
  EXPECT_EQ(pp.area, 0);
  point3 pos, dir = {0, 0, 1}, n, params;
  pp.random_point(shared_random(), pos, n, params); // every weight is 0/0: the sampling gives up after its limit
  EXPECT_TRUE(finite(pos) && finite(n));
  EXPECT_NEAR(length(n), 1, 1e-12);
  pos = {0.1, 0.2, 0.7};
  pp.settle(pos, dir, n, params);
  EXPECT_TRUE(finite(pos) && finite(n) && finite(dir));

  folded_map f;
  f.measure_seams();
  EXPECT_TRUE(f.u_closed);
  EXPECT_TRUE(f.v_closed);
  pos = {0.5, 0.5, 0.3};
  params = {0.1, 0.4, 0};
  f.settle(pos, dir, n, params);
  EXPECT_TRUE(finite(pos) && finite(n) && finite(dir) && finite(params));
  EXPECT_NEAR(length(n), 1, 1e-12);
  EXPECT_NEAR(length(dir), 1, 1e-12);
}
