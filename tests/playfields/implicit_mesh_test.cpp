// The contour wireframe: the indexed point lookup against the plain search, grid sizes, failure.
#include <cmath>
#include <memory>
#include <string>

#include "playfield_fixture.h"
#include "playfields/catalog.h"
#include "playfields/implicit.h"
#include "playfields/implicit_contour.h"
#include "playfields/test_seams.h"

namespace {

class implicit_mesh : public surface_test {
 protected:
  void TearDown() override {
    playfields_seams().mesh_failure = nullptr;
    surface_test::TearDown();
  }
};

std::string failure_line1, failure_line2;
void record_failure(const char* line1, const char* line2) {
  failure_line1 = line1;
  failure_line2 = line2 ? line2 : "";
}

class filled : public implicit {
 public:
  double field(const point3&) const override { return -1; }
};
class empty : public implicit {
 public:
  double field(const point3&) const override { return 1; }
};

// Planes at x = c(i) and z = c(k) exactly: grid points and edge midpoints meet on the surface.
class grid_planes : public implicit {
 public:
  double field(const point3& p) const override { return std::fabs(p.x) + std::fabs(p.z) - 0.6; }
};

void expect_same_mesh(const contour_mesh& a, const contour_mesh& b, const std::string& what) {
  ASSERT_EQ(a.points.size(), b.points.size()) << what;
  ASSERT_EQ(a.edges.size(), b.edges.size()) << what;
  for (size_t i = 0; i < a.points.size(); i++) {
    ASSERT_EQ(a.points[i].x, b.points[i].x) << what << " point " << i;
    ASSERT_EQ(a.points[i].y, b.points[i].y) << what << " point " << i;
    ASSERT_EQ(a.points[i].z, b.points[i].z) << what << " point " << i;
  }
  for (size_t e = 0; e < a.edges.size(); e++) {
    ASSERT_EQ(a.edges[e].a, b.edges[e].a) << what << " edge " << e;
    ASSERT_EQ(a.edges[e].b, b.edges[e].b) << what << " edge " << e;
  }
}

} // namespace

TEST_F(implicit_mesh, indexed_lookup_gives_the_linear_search_result_for_every_field) {
  catalog_init();
  dsphere d;
  itest it;
  grid_planes g;
  std::vector<implicit*> fields = {&d, &it, &g};
  for (int i = 13; i <= 19; i++) fields.push_back(static_cast<implicit*>(playfields[i]));
  for (implicit* f : fields)
    for (int N : {8, 16}) {
      contour_mesh linear, indexed;
      trace_contours(*f, N, point_lookup::linear, linear, nullptr);
      trace_contours(*f, N, point_lookup::indexed, indexed, nullptr);
      ASSERT_FALSE(linear.points.empty()) << f->name;
      expect_same_mesh(linear, indexed, std::string(f->name) + " N=" + std::to_string(N));
      // equal crossings become one point: fewer points than segment ends
      EXPECT_LT(linear.points.size(), linear.edges.size() * 2) << f->name;
    }
  // a large grid makes the index grow several times
  contour_mesh linear, indexed;
  trace_contours(*static_cast<implicit*>(playfields[16]), 32, point_lookup::linear, linear, nullptr);
  trace_contours(*static_cast<implicit*>(playfields[16]), 32, point_lookup::indexed, indexed,
                 nullptr);
  EXPECT_GT(linear.points.size(), 8192u);
  expect_same_mesh(linear, indexed, "fortress N=32");
}

TEST_F(implicit_mesh, mesh_points_are_the_crossings_pulled_onto_the_surface) {
  mesh.detail = 0; // N = 8
  softcube c;
  contour_mesh raw;
  trace_contours(c, 8, point_lookup::linear, raw, nullptr);
  c.prepare(mesh);
  ASSERT_EQ(c.point_count, static_cast<int>(raw.points.size()));
  ASSERT_EQ(c.edge_count, static_cast<int>(raw.edges.size()));
  for (int i = 0; i < c.point_count; i++) {
    point3 want = c.find_surface(raw.points[i]);
    ASSERT_EQ(c.points[i].x, want.x);
    ASSERT_EQ(c.points[i].y, want.y);
    ASSERT_EQ(c.points[i].z, want.z);
    ASSERT_NEAR(length(c.normals[i]), 1, 1e-12);
  }
  for (int e = 0; e < c.edge_count; e++) {
    EXPECT_EQ(c.edges[e].a, raw.edges[e].a);
    EXPECT_EQ(c.edges[e].b, raw.edges[e].b);
  }
}

TEST_F(implicit_mesh, midpoints_lie_on_the_grid_of_the_detail_level) {
  // N = 8 at "Very low": h = 2/7 and grid lines at (i - 0.5) h - 1
  softcube c;
  contour_mesh raw;
  trace_contours(c, 8, point_lookup::indexed, raw, nullptr);
  const double h = (1.0 / 7) * 2;
  int on_grid_z = 0;
  for (const point3& p : raw.points)
    for (int k = 0; k <= 8; k++)
      if (p.z == (k - 0.5) * h - 1) on_grid_z++;
  EXPECT_GT(on_grid_z, 0);
  for (const point3& p : raw.points) {
    EXPECT_LE(std::fabs(p.x), 1 + h / 2 + 1e-12);
    EXPECT_LE(std::fabs(p.z), 1 + h / 2 + 1e-12);
  }
}

TEST_F(implicit_mesh, no_crossing_reports_filled_or_empty_and_leaves_an_empty_mesh) {
  playfields_seams().mesh_failure = record_failure;
  mesh.detail = 0;
  filled f;
  f.prepare(mesh);
  EXPECT_EQ(failure_line1, "No points generated!");
  EXPECT_EQ(failure_line2, "Playfield seems completely filled.");
  EXPECT_EQ(f.point_count, 0);
  EXPECT_EQ(f.edge_count, 0);
  empty e;
  e.prepare(mesh);
  EXPECT_EQ(failure_line2, "Playfield seems completely empty.");
}

TEST_F(implicit_mesh, every_segment_joins_crossed_grid_edges_of_one_square) {
  // On the unit sphere each segment end is the midpoint of a grid edge the sphere crosses, so it
  // lies within h/2 of the sphere; both ends belong to one square, at most h apart.
  dsphere d;
  for (int N : {8, 12, 20}) {
    contour_mesh raw;
    trace_contours(d, N, point_lookup::indexed, raw, nullptr);
    const double h = (1.0 / (N - 1)) * 2;
    ASSERT_FALSE(raw.edges.empty());
    for (const point3& p : raw.points) ASSERT_LE(std::fabs(length(p) - 1), h / 2 + 1e-12) << N;
    for (const mesh_edge& e : raw.edges) {
      double span = length(sub(raw.points[e.a], raw.points[e.b]));
      ASSERT_GT(span, 0) << N;
      ASSERT_LE(span, h + 1e-12) << N;
    }
  }
}
