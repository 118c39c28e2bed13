// xplicit: the u-v grid mesh with glued seams, and the Gauss-Newton search in (u, v).
#include "playfields/xplicit.h"

#include <cmath>

#include "geometry/random.h"

namespace {

constexpr double derivative_delta = 1e-8;
// Compared with squared distances, so two ends count as joined when they lie within 1e-8 of each
// other.
constexpr double seam_tolerance2 = 1e-16;
constexpr double settle_tolerance = 1e-8;
const point3 fallback_up = {0, 0, 1};

double distance2(point3 a, point3 b) {
  point3 d = sub(a, b);
  return dot(d, d);
}

// A free edge sends the object back: keep the part of dir along the edge, reverse the rest.
point3 turn_back(point3 dir, point3 along_edge) {
  // An edge direction without length gives a zero e, and dir is then simply reversed. Otherwise
  // dir (1, 1, 0) at an edge along y becomes (-1, 1, 0).
  point3 e = normalise_or(along_edge, point3{});
  return add(scale(dir, -1), scale(e, 2 * dot(dir, e)));
}

} // namespace

point3 xplicit::map(double, double) const { return {}; }

point3 xplicit::at(double u, double v) const {
  // Subtracting the floor also wraps negative values: -0.25 becomes 0.75, and 1 becomes 0.
  if (u_closed) u -= std::floor(u);
  if (v_closed) v -= std::floor(v);
  return map(u, v);
}

point3 xplicit::u_derivative(double u, double v) const {
  double hi = u + derivative_delta, lo = u - derivative_delta;
  if (!u_closed) {
    if (hi > 1) hi = 1;
    if (lo < 0) lo = 0;
  }
  // Dividing by the actual span keeps the slope right at an open end, where clamping leaves a
  // one-sided difference: at u = 0 the span is 1e-8 instead of 2e-8.
  return scale(sub(at(hi, v), at(lo, v)), 1 / (hi - lo));
}

point3 xplicit::v_derivative(double u, double v) const {
  double hi = v + derivative_delta, lo = v - derivative_delta;
  if (!v_closed) {
    if (hi > 1) hi = 1;
    if (lo < 0) lo = 0;
  }
  return scale(sub(at(u, hi), at(u, lo)), 1 / (hi - lo));
}

// Where the map folds (no normal) the z axis stands in, so the result is always a unit vector.
point3 xplicit::unit_normal(double u, double v) const {
  return normalise_or(cross(u_derivative(u, v), v_derivative(u, v)), fallback_up);
}

void xplicit::measure_seams() {
  // Only the corners are compared, so a map must join along the whole side whenever both its
  // corners meet.
  u_closed = distance2(map(0, 0), map(1, 0)) < seam_tolerance2 &&
             distance2(map(0, 1), map(1, 1)) < seam_tolerance2;
  v_closed = distance2(map(0, 0), map(0, 1)) < seam_tolerance2 &&
             distance2(map(1, 0), map(1, 1)) < seam_tolerance2;
  measured_ = true;
}

void xplicit::prepare_mesh() {
  // Must come first: the mesh or cloud built by finish_prepare reads the closed flags through at
  // and the derivatives.
  measure_seams();
  finish_prepare();
}

void xplicit::build_mesh() {
  const int n = mesh_density();
  // Multiplying before the integer division keeps precision: n = 8 with lengths 2 and 1 gives nu =
  // 64 and nv = 16.
  const int nu = n * u_length * 4 / v_length;
  const int nv = n * v_length * 4 / u_length;
  // A closed direction has one stride per point, the last leading back to the first; an open one
  // has one fewer, so its last point lands exactly on 1.
  const int su = u_closed ? nu : nu - 1;
  const int sv = v_closed ? nv : nv - 1;
  point_count = nu * nv;
  edge_count = su * nv + nu * sv;
  allocate_mesh();

  for (int j = 0; j < nv; j++)
    for (int i = 0; i < nu; i++) {
      double v = static_cast<double>(j) / sv;
      double u = (1.0 / su) * i;
      // A twisted map covers its surface twice over the full range of u, so half of it is enough.
      if (twist) u *= 0.5;
      points[j * nu + i] = at(u, v);
      normals[j * nu + i] = unit_normal(u, v);
    }

  int e = 0;
  for (int j = 0; j < nv; j++)
    for (int i = 0; i < su; i++) {
      int ti = i + 1, tj = j;
      if (i == nu - 1 && u_closed) {
        // The seam: with a half turn the rows run backwards, mirrored they shift by half.
        ti = 0;
        if (twist == 1) tj = nv - 1 - j;
        // With nv = sv = 16, row 3 joins row (8 + 16 - 3) % 16 = 5.
        if (twist == 2) tj = (nv / 2 + nv - j) % sv;
      }
      edges[e++] = {j * nu + i, tj * nu + ti};
    }
  for (int j = 0; j < sv; j++)
    for (int i = 0; i < nu; i++) {
      int tj = (j == nv - 1 && v_closed) ? 0 : j + 1;
      edges[e++] = {j * nu + i, tj * nu + i};
    }
}

void xplicit::random_point(mt_generator& random, point3& pos, point3& normal, point3& params) {
  if (!measured_) measure_seams();
  double u = random.uniform();
  double v = random.uniform();
  pos = at(u, v);
  normal = unit_normal(u, v);
  params.x = u;
  params.y = v;
}

void xplicit::settle(point3& pos, point3& dir, point3& normal, point3& params) {
  if (!measured_) measure_seams();
  // The search starts from the parameters left by the previous call or by random_point, which
  // keeps it near the object's last place.
  double u = std::isfinite(params.x) ? params.x : 0;
  double v = std::isfinite(params.y) ? params.y : 0;
  const point3 q = pos;

  double best_u = u, best_v = v;
  double best = distance2(q, at(u, v));
  for (int n = 0; n < settle_step_limit; n++) {
    point3 eu = u_derivative(u, v), ev = v_derivative(u, v);
    double ku = 1 / length(eu);
    point3 uh = scale(eu, ku);
    double c = dot(ev, uh);
    // Removing from ev its part along eu leaves two perpendicular directions, so dv can be solved
    // alone and du then corrected for it.
    point3 ev2 = sub(ev, scale(uh, c));
    double kv = 1 / length(ev2);
    point3 vh = scale(ev2, kv);
    point3 d = sub(q, at(u, v));
    double dv = dot(d, vh) * kv;
    double du = (dot(d, uh) - dv * c) * ku;
    // A folded map gives no step: stay at the point found so far.
    if (!std::isfinite(du) || !std::isfinite(dv)) break;

    double d0 = distance2(q, at(u, v));
    int halvings = 0;
    // Written as a negated comparison so that a distance that is not a number also halves the
    // step.
    while (!(distance2(q, at(u + du, v + dv)) <= d0)) {
      if (++halvings > step_halving_limit) {
        du = dv = 0;
        break;
      }
      du *= 0.5;
      dv *= 0.5;
    }

    u += du;
    v += dv;
    if (!u_closed) {
      if (u < 0) u = 0, du = 0;
      if (u > 1) u = 1, du = 0;
    }
    if (!v_closed) {
      if (v < 0) v = 0, dv = 0;
      if (v > 1) v = 1, dv = 0;
    }
    double now = distance2(q, at(u, v));
    if (now <= best) {
      best = now;
      best_u = u;
      best_v = v;
    }
    if (std::fabs(du) <= settle_tolerance || std::fabs(dv) <= settle_tolerance) {
      best_u = u;
      best_v = v;
      break;
    }
  }
  u = best_u;
  v = best_v;

  pos = at(u, v);
  normal = unit_normal(u, v);
  params.x = u;
  params.y = v;
  dir = unit_tangent(dir, normal);

  // Clamping stores exactly 0 or 1, so equality finds the edge. An edge of constant u runs along
  // v, hence the v derivative.
  if (!u_closed && (u == 0 || u == 1)) dir = turn_back(dir, v_derivative(u, v));
  if (!v_closed && (v == 0 || v == 1)) dir = turn_back(dir, u_derivative(u, v));
}
