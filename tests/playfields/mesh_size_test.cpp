// Mesh sizes and point/edge orders of every family against their formulas, at every detail level.
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "playfield_fixture.h"
#include "geometry/pi.h"
#include "playfields/implicit.h"
#include "playfields/lathe.h"
#include "playfields/sphere_torus.h"
#include "playfields/xplicit.h"

namespace {

// Checks how many points and edges each surface family's mesh has, and in which order they are
// stored, against formulas worked out independently here. A table pairs a maker for each surface
// with its size formula, and one test runs the whole table through prepare at six detail levels.
// The other tests pin down single facts: exact figures at level 2, clamping of the level, the
// index layout of each family, how seams are joined, and which profiles count as closed. The
// layout tests rely on a fixed order of points and edges, so a change of that order in a mesh
// builder must be matched here.
struct expected_size {
  int points, edges;
};

struct size_case {
  const char* label;
  std::function<playfield*()> make;
  std::function<expected_size(int n)> formula;
};

// There are m - 1 rings of m points plus two single pole points. The edges are (m - 1) m along the
// rings, (m - 2) m between neighbouring rings and 2 m to the poles, which add up to (2 m - 1) m.
// For n = 8, m is 32, giving 994 points and 2016 edges.
expected_size sphere_size(int n) {
  int m = 4 * n;
  return {(m - 1) * m + 2, (2 * m - 1) * m};
}
// Both directions wrap around, so every point starts exactly two edges and no border needs
// subtracting.
expected_size torus_size(int n) {
  int m = 4 * n;
  return {m * m, 2 * m * m};
}
// poles: rings without ring edges (a pole at t = 0, a pole, rim-less closure at t = 1)
std::function<expected_size(int)> lathe_size(int collapsed_rings) {
  // A collapsed ring loses its ring edges but still keeps its m points, so only the edge count
  // depends on collapsed_rings. The second term is the meridians, m for each of the m - 1 gaps
  // between rings. With n = 8 and two collapsed rings: 30 * 32 + 31 * 32 = 1952 edges.
  return [collapsed_rings](int n) {
    int m = 4 * n;
    return expected_size{m * m, (m - collapsed_rings) * m + (m - 1) * m};
  };
}
std::function<expected_size(int)> xplicit_size(int ul, int vl, bool u_closed, bool v_closed) {
  return [=](int n) {
    // The order of the integer operations matters: the division comes last and truncates. For ul =
    // 3, vl = 1 and n = 4 this gives nu = 48 and nv = 16 / 3 = 5.
    int nu = n * ul * 4 / vl, nv = n * vl * 4 / ul;
    // An open direction has one step fewer than it has points; a closed one has an extra step back
    // to the start.
    int su = u_closed ? nu : nu - 1, sv = v_closed ? nv : nv - 1;
    return expected_size{nu * nv, su * nv + nu * sv};
  };
}

template <class T>
std::function<playfield*()> maker() {
  // The caller owns the new object and must delete it through the playfield pointer.
  return [] { return new T; };
}

const std::vector<size_case>& size_cases() {
  // For the lathes, 2 goes with an open profile that has a pole at both ends, 1 with a profile
  // that closes on itself, and 0 with the spiral, which has neither. The closed ones must agree
  // with the list in closed_profiles_are_found_by_prepare.
  static const std::vector<size_case> cases = {
      {"sphere", maker<sphere>(), sphere_size},
      {"normtorus", maker<normtorus>(), torus_size},
      {"thicktorus", maker<thicktorus>(), torus_size},
      {"thintorus", maker<thintorus>(), torus_size},
      {"top", maker<top>(), lathe_size(2)},
      {"para", maker<para>(), lathe_size(2)},
      {"peanut", maker<peanut>(), lathe_size(2)},
      {"spool", maker<spool>(), lathe_size(2)},
      {"barrel", maker<barrel>(), lathe_size(1)},
      {"bread", maker<bread>(), lathe_size(1)},
      {"bowl", maker<bowl>(), lathe_size(2)},
      {"ufo", maker<ufo>(), lathe_size(1)},
      {"spiral", maker<spiral>(), lathe_size(0)},
      {"lsphere", maker<lsphere>(), lathe_size(2)},
      {"ltorus", maker<ltorus>(), lathe_size(1)},
      {"test", maker<test>(), lathe_size(1)},
      {"trefoil", maker<trefoil>(), xplicit_size(3, 1, true, true)},
      {"moebius", maker<moebius>(), xplicit_size(2, 1, true, false)},
      {"mtwist", maker<mtwist>(), xplicit_size(2, 1, true, false)},
      {"klein", maker<klein>(), xplicit_size(2, 1, true, true)},
      {"etest", maker<etest>(), xplicit_size(4, 1, true, false)},
  };
  return cases;
}

class mesh_size : public surface_test {};

} // namespace

TEST_F(mesh_size, every_family_and_level_matches_its_formula_with_valid_edges) {
  const int densities[] = {4, 6, 8, 10, 12, 16};
  for (const size_case& c : size_cases())
    for (int level = 0; level <= 5; level++) {
      mesh.detail = level;
      mesh.dots = false;
      // A fresh object for each level, so no mesh of an earlier level can be mistaken for this
      // one.
      std::unique_ptr<playfield> p(c.make());
      p->prepare(mesh);
      expected_size want = c.formula(densities[level]);
      SCOPED_TRACE(std::string(c.label) + " level " + std::to_string(level));
      ASSERT_TRUE(p->prepared);
      EXPECT_EQ(p->point_count, want.points);
      EXPECT_EQ(p->edge_count, want.edges);
      for (int e = 0; e < p->edge_count; e++) {
        ASSERT_GE(p->edges[e].a, 0);
        ASSERT_LT(p->edges[e].a, p->point_count);
        ASSERT_GE(p->edges[e].b, 0);
        ASSERT_LT(p->edges[e].b, p->point_count);
        // This compares indices, not positions: the points of a collapsed ring coincide but still
        // have different indices.
        ASSERT_NE(p->edges[e].a, p->edges[e].b);
      }
      for (int i = 0; i < p->point_count; i++) {
        // One infinite or NaN coordinate makes the sum infinite or NaN, so a single check covers
        // all three.
        ASSERT_TRUE(std::isfinite(p->points[i].x + p->points[i].y + p->points[i].z));
        ASSERT_NEAR(length(p->normals[i]), 1.0, 1e-9);
      }
    }
}

// Literal figures, so a mistake shared by a formula above and the mesh code would still show.
// Level 2 has density 8; the trefoil, for instance, gets 96 by 10 points, as 32 / 3 truncates to
// 10.
TEST_F(mesh_size, medium_detail_figures) {
  struct named {
    playfield* p;
    int points, edges;
  };
  mesh.detail = 2;
  std::unique_ptr<playfield> s(new sphere), t(new normtorus), pl(new para), b(new barrel),
      mo(new moebius), kl(new klein), tr(new trefoil);
  const named cases[] = {{s.get(), 994, 2016},   {t.get(), 1024, 2048}, {pl.get(), 1024, 1952},
                         {b.get(), 1024, 1984},  {mo.get(), 1024, 1984}, {kl.get(), 1024, 2048},
                         {tr.get(), 960, 1920}};
  for (const named& c : cases) {
    c.p->prepare(mesh);
    EXPECT_EQ(c.p->point_count, c.points) << c.p->name;
    EXPECT_EQ(c.p->edge_count, c.edges) << c.p->name;
  }
}

TEST_F(mesh_size, detail_outside_the_table_is_clamped_to_it) {
  EXPECT_EQ(density_for_level(-3), 4);
  EXPECT_EQ(density_for_level(0), 4);
  EXPECT_EQ(density_for_level(4), 12);
  EXPECT_EQ(density_for_level(5), 16);
  EXPECT_EQ(density_for_level(6), 16);
  EXPECT_EQ(density_for_level(1000000), 16);
  // Clamped to density 16, so m = 64 and the sphere has 4034 points.
  mesh.detail = 99;
  sphere s;
  s.prepare(mesh);
  EXPECT_EQ(s.point_count, 63 * 64 + 2);
  mesh.detail = -1;
  // Drops the large mesh first, so that the count below can only come from a new build. Density 4
  // gives m = 16 and 242 points.
  s.release();
  s.prepare(mesh);
  EXPECT_EQ(s.point_count, 15 * 16 + 2);
}

TEST_F(mesh_size, sphere_order_rings_from_south_then_poles) {
  mesh.detail = 2;
  sphere s;
  s.prepare(mesh);
  const int m = 32;
  // The first ring lies one step of pi / 32 from the south pole, at x = -sin(pi / 32), about
  // -0.098, hence the negative sign below.
  EXPECT_NEAR(s.points[0].x, std::sin(pi * (1.0 / m - 1)), 1e-12);
  EXPECT_LT(s.points[0].x, 0);
  EXPECT_NEAR(s.points[0].y, 0, 1e-12);
  EXPECT_NEAR(s.points[0].z, std::cos(pi * (1.0 / m - 1)), 1e-12);
  // The poles follow all the rings: north at index 992, south at 993.
  EXPECT_EQ(s.points[(m - 1) * m].z, 1);
  EXPECT_EQ(s.points[(m - 1) * m + 1].z, -1);
  // ring edges, then ring-to-ring, then pole edges alternating south, north
  EXPECT_EQ(s.edges[m - 1].a, m - 1);
  EXPECT_EQ(s.edges[m - 1].b, 0);
  int between = (m - 1) * m;
  EXPECT_EQ(s.edges[between].a, 0);
  EXPECT_EQ(s.edges[between].b, m);
  // After 992 ring edges and 30 * 32 = 960 edges between rings, the pole edges start at 1952. The
  // first goes from ring 0 to the south pole, the next from the last ring, at index 960, to the
  // north pole.
  int poles = between + (m - 2) * m;
  EXPECT_EQ(s.edges[poles].a, 0);
  EXPECT_EQ(s.edges[poles].b, s.point_count - 1);
  EXPECT_EQ(s.edges[poles + 1].a, (m - 2) * m);
  EXPECT_EQ(s.edges[poles + 1].b, s.point_count - 2);
}

TEST_F(mesh_size, torus_order_tube_edge_then_axis_edge) {
  mesh.detail = 0;
  normtorus t;
  t.prepare(mesh);
  const int m = 16;
  // The outermost point of the tube: axis radius 0.6 plus tube radius 0.4.
  EXPECT_NEAR(t.points[0].x, 1.0, 1e-12);
  EXPECT_NEAR(t.points[1].z, 0.4 * std::sin(2 * pi / m), 1e-12);
  // Each point i stores its two edges at 2 i and 2 i + 1. With m = 16 the last point, 255, has
  // edges 510 and 511, which lead back to points 240 and 15.
  EXPECT_EQ(t.edges[0].b, 1);
  EXPECT_EQ(t.edges[1].b, m);
  // the last point wraps to the start in both directions
  EXPECT_EQ(t.edges[2 * m * m - 2].b, (m - 1) * m);
  EXPECT_EQ(t.edges[2 * m * m - 1].b, m - 1);
}

TEST_F(mesh_size, lathe_rings_meridians_and_skipped_pole_rings) {
  mesh.detail = 2;
  para p;
  p.prepare(mesh);
  const int m = 32;
  // ring 0 is a pole: the first ring edge belongs to ring 1
  EXPECT_EQ(p.edges[0].a, m);
  EXPECT_EQ(p.edges[0].b, m + 1);
  // 30 of the 32 rings have ring edges, so the meridians begin at edge 960.
  int meridians = 30 * m;
  EXPECT_EQ(p.edges[meridians].a, 0);
  EXPECT_EQ(p.edges[meridians].b, m);
  EXPECT_NEAR(p.points[0].z, -1, 1e-12);
  EXPECT_NEAR(p.points[(m - 1) * m].z, 1, 1e-12);
  // The rings divide the profile into m - 1 steps, so that both ends get a ring; ring 1 is at t =
  // 1 / 31.
  EXPECT_NEAR(p.points[m].z, 2.0 / (m - 1) - 1, 1e-12);

  spiral s;
  s.prepare(mesh);
  EXPECT_EQ(s.edges[0].a, 0); // no poles: ring 0 has its ring edges
}

TEST_F(mesh_size, moebius_seam_reverses_rows_and_klein_seam_mirrors_them) {
  mesh.detail = 2;
  moebius mo;
  mo.prepare(mesh);
  const int nu = 64, nv = 16;
  for (int j = 0; j < nv; j++) {
    // The u edges come first, nu for each row, so the last one of row j is the seam edge.
    const mesh_edge& e = mo.edges[j * nu + nu - 1];
    EXPECT_EQ(e.a, j * nu + nu - 1);
    // The half twist joins row 0 to row 15 and row 15 to row 0; without the reversal the seam
    // edges would cut across the strip.
    EXPECT_EQ(e.b, (nv - 1 - j) * nu);
    // the glued points are neighbours on the strip: as far apart as the row's other u steps
    double inside = length(sub(mo.points[j * nu + nu - 1], mo.points[j * nu + nu - 2]));
    EXPECT_NEAR(length(sub(mo.points[e.a], mo.points[e.b])), inside, 0.1 * inside);
  }
  // the mesh covers half the u range: the last column sits just before u = 0.5
  EXPECT_NEAR(length(sub(mo.points[nu - 1], mo.map(0.5 * 63 / 64, 0))), 0, 1e-12);

  klein k;
  k.prepare(mesh);
  for (int j = 0; j < nv; j++) {
    const mesh_edge& e = k.edges[j * nu + nu - 1];
    // Row j meets row 8 - j, taken modulo 16: row 0 joins row 8, row 8 joins row 0 and row 9 joins
    // row 15. Adding 16 keeps the left side of % positive.
    EXPECT_EQ(e.b, ((8 + 16 - j) % 16) * nu);
    double inside = length(sub(k.points[j * nu + nu - 1], k.points[j * nu + nu - 2]));
    EXPECT_NEAR(length(sub(k.points[e.a], k.points[e.b])), inside, 0.5 * inside);
  }
  // v is closed: the last row joins row 0
  int v_edges = nv * nu;
  EXPECT_EQ(k.edges[v_edges + (nv - 1) * nu].b, 0);
}

TEST_F(mesh_size, trefoil_very_low_grid_and_seam_flags) {
  mesh.detail = 0;
  trefoil t;
  t.prepare(mesh);
  EXPECT_TRUE(t.u_closed);
  EXPECT_TRUE(t.v_closed);
  // 16 / 3 truncates to 5 rows across the tube, and both closed directions give each point two
  // edges.
  EXPECT_EQ(t.point_count, 48 * 5);
  EXPECT_EQ(t.edge_count, 48 * 5 * 2);

  moebius m;
  mtwist mt;
  etest et;
  klein k;
  for (xplicit* x : std::initializer_list<xplicit*>{&m, &mt, &et}) {
    x->prepare(mesh);
    EXPECT_TRUE(x->u_closed) << x->name;
    EXPECT_FALSE(x->v_closed) << x->name;
  }
  k.prepare(mesh);
  EXPECT_TRUE(k.u_closed && k.v_closed);
}

TEST_F(mesh_size, closed_profiles_are_found_by_prepare) {
  mesh.detail = 0;
  struct profile_case {
    lathe* l;
    bool closed;
  };
  para pa;
  peanut pe;
  bowl bo;
  lsphere ls;
  ltorus lt;
  ufo uf;
  top to;
  barrel ba;
  spiral sp;
  spool so;
  bread br;
  test te;
  // The closed flag decides whether the last ring repeats the first one, which is why the closed
  // profiles are the ones with a single collapsed ring in size_cases.
  const profile_case cases[] = {{&pa, false}, {&pe, false}, {&bo, false}, {&ls, false},
                                {&lt, true},  {&uf, true},  {&to, false}, {&ba, true},
                                {&sp, false}, {&so, false}, {&br, true},  {&te, true}};
  for (const profile_case& c : cases) {
    c.l->prepare(mesh);
    EXPECT_EQ(c.l->closed, c.closed) << c.l->name;
  }
}
