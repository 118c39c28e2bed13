// lathe: rings-and-meridians mesh, area sampling and the search along the profile.
#include "playfields/lathe.h"

#include <cmath>

#include "geometry/pi.h"
#include "geometry/random.h"

namespace {

constexpr double slope_delta = 1e-8;
constexpr double closed_tolerance = 1e-8;
constexpr double pole_tolerance = 1e-8;
constexpr double narrow_tolerance = 1e-8;
constexpr int area_segments = 128;
constexpr double sample_weight_scale = 25000000; // 1 / (2 * 2e-8): the two 2e-8 differences

} // namespace

double lathe::height(double) const { return 0; }
double lathe::radius(double) const { return 0; }

// On a closed profile 1.25 becomes 0.25 and -0.25 becomes 0.75. An open one passes t through, so
// height and radius can be asked slightly outside 0..1, as random_point does near the ends.
double lathe::wrap(double t) const { return closed ? t - std::floor(t) : t; }
double lathe::z_at(double t) const { return height(wrap(t)); }
double lathe::r_at(double t) const { return radius(wrap(t)); }

// Central difference, one-sided at the ends of an open profile: at t = 0 it spans 0 to 1e-8, hence
// the division by the actual width.
double lathe::z_slope(double t) const {
  double hi = t + slope_delta, lo = t - slope_delta;
  if (!closed) {
    if (hi > 1) hi = 1;
    if (lo < 0) lo = 0;
  }
  return (z_at(hi) - z_at(lo)) / (hi - lo);
}

double lathe::r_slope(double t) const {
  double hi = t + slope_delta, lo = t - slope_delta;
  if (!closed) {
    if (hi > 1) hi = 1;
    if (lo < 0) lo = 0;
  }
  return (r_at(hi) - r_at(lo)) / (hi - lo);
}

// The normal is the profile's tangent (dr, dz) turned a quarter turn to (dz, -dr), so the
// profile's direction decides which side is out: dz = 1, dr = 0 at phi = 0 gives (1, 0, 0).
point3 lathe::surface_point(double t, double phi, point3& normal) const {
  double r = r_at(t), dz = z_slope(t), dr = r_slope(t);
  double c = std::cos(phi), s = std::sin(phi);
  // A profile that stands still at t gives no slope: the normal then points away from the axis.
  normal = normalise_or(point3{dz * c, dz * s, -dr}, point3{c, s, 0});
  return {r * c, r * s, z_at(t)};
}

void lathe::measure_profile() {
  area = 0;
  const double dt = 1.0 / area_segments;
  for (int i = 1; i <= area_segments; i++) {
    double t0 = (i - 1) * dt, t1 = i * dt;
    double r0 = r_at(t0), r1 = r_at(t1);
    double dz = z_at(t1) - z_at(t0), dr = r1 - r0;
    // Mean radius times segment length, without the factor 2 pi; random_point uses this sum only
    // as a divisor for the same kind of product.
    area += (r0 + r1) * std::sqrt(dz * dz + dr * dr) * 0.5;
  }
  // Asks height and radius directly: through z_at and r_at, an already closed profile would wrap 1
  // to 0 and compare the start with itself.
  closed = std::fabs(height(0) - height(1)) < closed_tolerance &&
           std::fabs(radius(0) - radius(1)) < closed_tolerance;
  measured_ = true;
}

void lathe::prepare_mesh() {
  measure_profile();
  finish_prepare();
}

void lathe::build_mesh() {
  const int m = 4 * mesh_density();
  const bool pole0 = std::fabs(r_at(0)) < pole_tolerance;
  const bool end1 = std::fabs(r_at(1)) < pole_tolerance || closed;
  point_count = m * m;
  // Must equal what the two edge loops below write. A ring at a pole shrinks to a point, and a
  // closed profile's last ring repeats its first, so those get no ring edges. With m = 8 and two
  // poles: 6 * 8 + 7 * 8 = 104.
  edge_count = (m - pole0 - end1) * m + (m - 1) * m;
  allocate_mesh();
  for (int i = 0; i < m; i++) {
    double t = static_cast<double>(i) / (m - 1);
    for (int j = 0; j < m; j++) {
      double phi = j * 2 * pi * (1.0 / m);
      points[i * m + j] = surface_point(t, phi, normals[i * m + j]);
    }
  }
  int e = 0;
  for (int i = pole0; i <= m - 1 - end1; i++)
    for (int j = 0; j < m; j++) edges[e++] = {i * m + j, i * m + (j + 1) % m};
  for (int i = 0; i <= m - 2; i++)
    for (int j = 0; j < m; j++) edges[e++] = {i * m + j, (i + 1) * m + j};
}

void lathe::random_point(mt_generator& random, point3& pos, point3& normal, point3& params) {
  if (!measured_) measure_profile();
  double t = 0;
  // Rejection sampling: t is kept when a second draw is at most the local radius times profile
  // speed, divided by area. If every try fails, the last t stands.
  for (int tries = 0; tries < sample_try_limit; tries++) {
    t = random.uniform();
    double lo = t - slope_delta, hi = t + slope_delta;
    double dz = z_at(lo) - z_at(hi), dr = r_at(lo) - r_at(hi);
    double weight = std::sqrt(dz * dz + dr * dr) * (r_at(hi) + r_at(lo)) * sample_weight_scale / area;
    double u = random.uniform();
    if (u <= weight) break;
  }
  double phi = 2 * pi * random.uniform();
  pos = surface_point(t, phi, normal);
  params.x = t;
}

// Works in the half-plane through the axis and pos: finds a near profile point by searching from
// the previous t in params.x, then puts pos there at its old angle.
void lathe::settle(point3& pos, point3& dir, point3& normal, point3& params) {
  if (!measured_) measure_profile();
  double t0 = params.x;
  if (!std::isfinite(t0)) t0 = 0;
  if (!closed) t0 = t0 < 0 ? 0 : (t0 > 1 ? 1 : t0);

  double rho = std::sqrt(pos.x * pos.x + pos.y * pos.y);
  double cx = 1, cy = 0; // on the axis every direction is as good: take +x
  if (rho > 0 && std::isfinite(rho)) {
    cx = pos.x / rho;
    cy = pos.y / rho;
  } else {
    rho = 0;
  }
  double zp = std::isfinite(pos.z) ? pos.z : 0;

  // Minus half the derivative of the squared distance to the profile point at t.
  auto g = [&](double t) {
    return r_slope(t) * (rho - r_at(t)) + z_slope(t) * (zp - z_at(t));
  };
  auto distance2 = [&](double t) {
    double dr = r_at(t) - rho, dz = z_at(t) - zp;
    return dr * dr + dz * dz;
  };

  // A positive g means the distance shrinks as t grows, so the bracket is stretched that way until
  // g changes sign, an open profile ends or the strides run out.
  double lo = t0, hi = t0;
  if (g(t0) >= 0) {
    for (int n = 0; n < bracket_stride_limit; n++) {
      hi += step;
      if (hi >= 1 && !closed) {
        hi = 1;
        break;
      }
      if (g(hi) < 0) break;
    }
  } else {
    for (int n = 0; n < bracket_stride_limit; n++) {
      lo -= step;
      if (lo < 0 && !closed) {
        lo = 0;
        break;
      }
      if (g(lo) >= 0) break;
    }
  }
  // Drops the half at the farther end, judging by distance rather than by g. A bracket 0.01 wide
  // takes 20 halvings.
  while (std::fabs(lo - hi) >= narrow_tolerance) {
    double mid = (lo + hi) / 2;
    if (distance2(hi) <= distance2(lo))
      lo = mid;
    else
      hi = mid;
  }
  // The strides on a closed profile may have left 0..1; this brings t back for params.x.
  double t = lo - std::floor(lo);

  double r = r_at(t), dz = z_slope(t), dr = r_slope(t);
  pos = {cx * r, cy * r, z_at(t)};
  normal = normalise_or(point3{cx * dz, cy * dz, -dr}, point3{cx, cy, 0});
  params.x = t;
  dir = unit_tangent(dir, normal);

  // At a pole or a free rim the object turns back: keep the part of dir around the axis,
  // reverse the rest.
  if (!closed && (t == 0 || hi == 1)) {
    // e is the unit direction around the axis. With cx = 1, cy = 0, a dir of (0.6, 0.8, 0) has w =
    // 0.8 and becomes (-0.6, 0.8, 0), its length unchanged.
    point3 e = {-cy, cx, 0};
    double w = dot(dir, e);
    dir = add(scale(dir, -1), scale(e, 2 * w));
  }
}
