// implicit: zero sets of scalar fields: the gradient march, random points and the contour mesh.
#include "playfields/implicit.h"

#include <cmath>

#include "geometry/random.h"
#include "playfields/implicit_contour.h"
#include "playfields/parallel_points.h"
#include "playfields/test_seams.h"
#include "support/crash_handler.h"

namespace {

constexpr double gradient_epsilon = 1e-8;
constexpr double gradient_inverse = 5e7; // 1 / (2 * gradient_epsilon)
constexpr double seed_spread_chair = 1.15;
const point3 fallback_up = {0, 0, 1};

void show_failure_and_exit(const char* line1, const char* line2) {
  fatal_error(line1, line2, "Oops! My bad.");
}

void report_failure(const char* line1, const char* line2) {
  const mesh_failure_handler handler = playfields_seams().mesh_failure;
  (handler ? handler : show_failure_and_exit)(line1, line2);
}

// A random_in_ball point moved to distance sqrt(|v|) from the origin: more starts far out.
point3 spread_outward(point3 v) {
  double len = length(v);
  if (!(len > 0)) return v;
  return scale(v, std::sqrt(len) / len);
}

} // namespace

double implicit::field(const point3&) const { return 0; }

point3 implicit::gradient(const point3& p) const {
  point3 g;
  g.x = (field({p.x + gradient_epsilon, p.y, p.z}) - field({p.x - gradient_epsilon, p.y, p.z})) *
        gradient_inverse;
  g.y = (field({p.x, p.y + gradient_epsilon, p.z}) - field({p.x, p.y - gradient_epsilon, p.z})) *
        gradient_inverse;
  g.z = (field({p.x, p.y, p.z + gradient_epsilon}) - field({p.x, p.y, p.z - gradient_epsilon})) *
        gradient_inverse;
  return g;
}

// Where the gradient vanishes (or is not a number) the field gives no direction; the direction
// away from the origin stands in, since every surface of the game encloses or surrounds it.
point3 implicit::outward_normal(const point3& p) const {
  return normalise_or(gradient(p), normalise_or(p, fallback_up));
}

point3 implicit::find_surface(point3 p) const {
  if (!finite_point(p)) p = point3{};
  double f = field(p);
  double s = f >= 0 ? 1 : -1;
  point3 best = p;
  double best_size = std::isfinite(f) ? std::fabs(f) : HUGE_VAL;

  point3 d;
  for (int steps = 0;; steps++) {
    // A march that never changes sign (a minimum of the field above zero, say) stops here
    // with the point nearest to the zero set it passed.
    if (steps == march_step_limit) return best;
    d = scale(outward_normal(p), march_step * s);
    p = sub(p, d);
    f = field(p);
    if (std::fabs(f) < best_size) {
      best = p;
      best_size = std::fabs(f);
    }
    if (s > 0 ? f < 0 : f >= 0) break;
  }

  s = f >= 0 ? 1 : -1;
  for (int i = 0; i < bisection_steps; i++) {
    d = scale(d, 0.5);
    p = add(p, d);
    double s2 = field(p) >= 0 ? 1 : -1;
    if (s2 != s) d = scale(d, -1);
    s = s2;
  }
  return p;
}

void implicit::project(point3& pos, point3& normal, point3&) {
  pos = find_surface(pos);
  normal = outward_normal(pos);
}

void implicit::random_point(mt_generator& random, point3& pos, point3& normal, point3& params) {
  random_start(random, pos);
  project(pos, normal, params);
}

void implicit::random_start(mt_generator& random, point3& pos) const {
  switch (seed_mode) {
    case 0: {
      double x = 2 * random.uniform() - 1;
      double y = 2 * random.uniform() - 1;
      double z = 2 * random.uniform() - 1;
      pos = {x, y, z};
      break;
    }
    case 1:
      pos = random.in_ball();
      break;
    case 2:
      pos = spread_outward(random.in_ball());
      break;
    case 3:
      pos = scale(spread_outward(random.in_ball()), seed_spread_chair);
      break;
    default:
      break;
  }
}

// Pulls every mesh point onto the surface and sets its normal, as project does.
template <class Progress>
void implicit::march_points_in_parallel(Progress progress) {
  for_each_point_chunk(
      point_count,
      [this](int begin, int end) {
        for (int i = begin; i < end; i++) {
          points[i] = find_surface(points[i]);
          normals[i] = outward_normal(points[i]);
        }
      },
      progress);
}

void implicit::build_point_cloud() {
  const int n = mesh_density();
  point_count = n * n * cloud_points_per_density_square;
  edge_count = 0;
  allocate_mesh();
  progress_begin();
  // Only the starts draw random numbers, so drawing them all first keeps their order.
  for (int i = 0; i < point_count; i++) random_start(shared_random(), points[i]);
  march_points_in_parallel([this](int done) {
    // the bar the one-by-one build shows once that many points are done
    progress_step((done - 1) / cloud_progress_every * cloud_progress_every, point_count);
  });
}

void implicit::build_mesh() {
  const int N = 2 * mesh_density();
  progress_begin();
  contour_mesh contours;
  trace_contours(*this, N, point_lookup::indexed, contours, this);

  if (contours.points.empty()) {
    point_count = 0;
    edge_count = 0;
    allocate_mesh();
    report_failure("No points generated!", field(point3{}) < 0
                                               ? "Playfield seems completely filled."
                                               : "Playfield seems completely empty.");
    return;
  }

  point_count = static_cast<int>(contours.points.size());
  edge_count = static_cast<int>(contours.edges.size());
  allocate_mesh();
  for (int i = 0; i < point_count; i++) points[i] = contours.points[i];
  march_points_in_parallel([this, N](int done) {
    progress_step(static_cast<int>(static_cast<long long>(done - 1) * N / point_count) + 3 * N,
                  4 * N);
  });
  for (int e = 0; e < edge_count; e++) edges[e] = contours.edges[e];
  progress_step(1, 1);
}
