// Implicit meshes built on two threads equal the one-point-after-another builds, bit for bit.
#include <cstring>
#include <vector>

#include <allegro.h>

#include "geometry/random.h"
#include "playfield_fixture.h"
#include "playfields/implicit.h"
#include "playfields/implicit_contour.h"
#include "playfields/parallel_points.h"

namespace {

// A surface that can also build its point cloud the base's way: random_point after random_point.
template <class surface>
class with_plain_cloud : public surface {
 public:
  // The qualified name calls the base's build even where the surface overrides it.
  void plain_cloud() { this->playfield::build_point_cloud(); }
};

// Holds values rather than pointers, so a copy stays valid after the mesh it came from is released
// and built again.
struct mesh_copy {
  std::vector<point3> points, normals;
  std::vector<mesh_edge> edges;
  mt_snapshot random_after;
  std::vector<unsigned char> progress_pixels; // the "Preparing..." display when done
};

// Stricter than ==, which would treat 0.0 and -0.0 as equal.
bool same_bits(const point3& a, const point3& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Puts an in-memory bitmap in place of the screen, so the progress display can be read back and
// compared. Each check builds one surface twice, by prepare and by a plain loop, and hands both
// copies to expect_same.
class parallel_mesh : public surface_test {
 protected:
  void SetUp() override {
    surface_test::SetUp();
    saved_screen_ = ::screen;
    display_ = create_bitmap(640, 480);
    ::screen = display_;
  }
  void TearDown() override {
    ::screen = saved_screen_;
    // Only after ::screen has its old value back, so that it never points to a destroyed bitmap.
    destroy_bitmap(display_);
    surface_test::TearDown();
  }

  mesh_copy copy_of(const playfield& s) {
    mesh_copy c;
    c.points.assign(s.points, s.points + s.point_count);
    c.normals.assign(s.normals, s.normals + s.point_count);
    // A point cloud has no edge array, so its list stays empty.
    if (s.edges) c.edges.assign(s.edges, s.edges + s.edge_count);
    // Must be taken right after the build: a random number drawn in between would count as the
    // build's own.
    c.random_after = mt_save();
    for (int y = 0; y < display_->h; y++)
      c.progress_pixels.insert(c.progress_pixels.end(), display_->line[y], display_->line[y] + display_->w);
    return c;
  }

  void expect_same(const mesh_copy& a, const mesh_copy& b, const char* what,
                   bool compare_progress) {
    ASSERT_EQ(a.points.size(), b.points.size()) << what;
    // Two empty meshes would otherwise pass as equal.
    ASSERT_FALSE(a.points.empty()) << what;
    for (size_t i = 0; i < a.points.size(); i++) {
      ASSERT_TRUE(same_bits(a.points[i], b.points[i])) << what << " point " << i;
      ASSERT_TRUE(same_bits(a.normals[i], b.normals[i])) << what << " normal " << i;
    }
    ASSERT_EQ(a.edges.size(), b.edges.size()) << what;
    for (size_t e = 0; e < a.edges.size(); e++) {
      ASSERT_EQ(a.edges[e].a, b.edges[e].a) << what << " edge " << e;
      ASSERT_EQ(a.edges[e].b, b.edges[e].b) << what << " edge " << e;
    }
    // The state words and the index together show that both builds drew equally many random
    // numbers, not only that they reached the same points.
    EXPECT_EQ(std::memcmp(a.random_after.words, b.random_after.words, sizeof a.random_after.words), 0)
        << what << ": the random numbers drawn differ";
    EXPECT_EQ(a.random_after.index, b.random_after.index) << what;
    if (compare_progress) {
      EXPECT_TRUE(a.progress_pixels == b.progress_pixels) << what << ": the progress display differs";
    }
  }

  // The point cloud ("Dots") both ways, from the same state of the random generator.
  template <class surface>
  void check_cloud(const char* what) {
    mesh.dots = true;
    mesh.detail = 0;
    with_plain_cloud<surface> s;
    // Saved before the first build, because prepare moves the generator on; restoring it lets the
    // plain build draw the same sequence.
    const mt_snapshot start = mt_save();

    clear_bitmap(display_);
    s.prepare(mesh);
    const mesh_copy fast = copy_of(s);

    mt_restore(start);
    clear_bitmap(display_);
    // The first mesh is already copied, so it can be freed before the second build fills the
    // object again.
    s.release();
    s.plain_cloud();
    const mesh_copy plain = copy_of(s);
    expect_same(fast, plain, what, true);
  }

  // The contour wireframe both ways: the crossings pulled onto the surface one by one.
  template <class surface>
  void check_wireframe(const char* what) {
    mesh.dots = false;
    mesh.detail = 1;
    surface s;
    clear_bitmap(display_);
    s.prepare(mesh);
    const mesh_copy fast = copy_of(s);

    // The grid size has to match the one prepare uses, or the two meshes cannot be compared. Level
    // 1 has density 6, so N is 12.
    const int N = 2 * density_for_level(mesh.detail);
    contour_mesh contours;
    // The linear search serves as the plain reference; the null last argument leaves out progress
    // reports.
    trace_contours(s, N, point_lookup::linear, contours, nullptr);
    mesh_copy plain;
    point3 params;
    // A copy, because project moves the point it is given onto the surface.
    for (point3 p : contours.points) {
      point3 normal;
      s.project(p, normal, params);
      plain.points.push_back(p);
      plain.normals.push_back(normal);
    }
    plain.edges = contours.edges;
    // The generator is not restored in between, so equality here means that tracing and projecting
    // draw no random numbers.
    plain.random_after = mt_save();
    // The plain copy has no progress pixels, so the display is left out of the comparison.
    expect_same(fast, plain, what, false);
  }

  BITMAP* display_ = nullptr;
  BITMAP* saved_screen_ = nullptr;
};

} // namespace

TEST_F(parallel_mesh, point_clouds_equal_the_one_by_one_build_for_every_seed_mode) {
  check_cloud<softcube>("softcube");
  check_cloud<metacage>("metacage");
  check_cloud<spikeball>("spikeball");
  check_cloud<fortress>("fortress");
  check_cloud<chair>("chair");
  check_cloud<sphericon>("sphericon");
  check_cloud<tritorus>("tritorus");
}

TEST_F(parallel_mesh, contour_wireframes_equal_the_one_by_one_projection) {
  check_wireframe<softcube>("softcube");
  check_wireframe<metacage>("metacage");
  check_wireframe<spikeball>("spikeball");
  check_wireframe<fortress>("fortress");
  check_wireframe<chair>("chair");
  check_wireframe<sphericon>("sphericon");
  check_wireframe<tritorus>("tritorus");
}

TEST(ParallelPoints, EveryIndexOnceAndTheProgressOnlyGrows) {
  // The counts cover no work at all, less than one chunk, exactly one, and several with a
  // remainder of 17.
  for (int count : {0, 1, parallel_chunk - 1, parallel_chunk, 5 * parallel_chunk + 17, 40000}) {
    // Atomic, since chunks may run on two threads at once. Atomics cannot be copied, so the vector
    // is given its size up front.
    std::vector<std::atomic<int>> visits(count);
    std::vector<int> reported;
    // The reports go into a plain vector without a lock, so the progress callback must not run on
    // two threads at the same time.
    for_each_point_chunk(
        count,
        [&](int begin, int end) {
          for (int i = begin; i < end; i++) visits[i]++;
        },
        [&](int done) { reported.push_back(done); });
    for (int i = 0; i < count; i++) ASSERT_EQ(visits[i].load(), 1) << "index " << i << " of " << count;
    // Even a count of 0 must be reported, as a final 0.
    ASSERT_FALSE(reported.empty());
    EXPECT_EQ(reported.back(), count);
    // Repeated values are allowed; only a step backwards fails.
    for (size_t k = 1; k < reported.size(); k++) EXPECT_LE(reported[k - 1], reported[k]) << count;
  }
}
