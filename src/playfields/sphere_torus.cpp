// The unit sphere and the three tori: latitude-longitude meshes, exact projection, area sampling.
#include "playfields/sphere_torus.h"

#include <cmath>

#include "geometry/pi.h"
#include "geometry/random.h"

namespace {

// Builds latitude-longitude meshes for a sphere of radius 1 and for tori around the z axis, moves
// points onto these surfaces in closed form and picks random places on them. Both build_mesh
// methods set the two counts first, because allocate_mesh sizes the arrays from them. The torus
// mesh and its random points share surface_point, which also yields the normal. The torus methods
// read the radii that each variant's constructor sets.
constexpr double inverse_two_pi = 1 / (2 * pi);
const point3 north_pole = {0, 0, 1};

} // namespace

sphere::sphere() {
  name = "Sphere";
  key = "sphere";
}

void sphere::build_mesh() {
  int m = 4 * mesh_density();
  // m - 1 rings of m points, then the two poles. Edges: (m - 1) * m along rings, (m - 2) * m
  // between them, 2 * m to the poles. Density 4 gives m = 16, 242 points, 496 edges.
  point_count = (m - 1) * m + 2;
  edge_count = (2 * m - 1) * m;
  allocate_mesh();
  for (int k = 1; k <= m - 1; k++) {
    // phi stays between -pi and 0, so k = 1 is the ring nearest the south pole.
    double phi = pi * (static_cast<double>(k) / m - 1);
    for (int j = 0; j < m; j++) {
      double lambda = 2 * pi * j / m;
      point3 p = {std::cos(lambda) * std::sin(phi), std::sin(lambda) * std::sin(phi),
                  std::cos(phi)};
      points[(k - 1) * m + j] = p;
      normals[(k - 1) * m + j] = p;
    }
  }
  int top = (m - 1) * m;
  points[top] = normals[top] = {0, 0, 1};
  points[top + 1] = normals[top + 1] = {0, 0, -1};

  int e = 0;
  for (int q = 0; q <= m - 2; q++)
    for (int j = 0; j < m; j++) edges[e++] = {q * m + j, q * m + (j + 1) % m};
  for (int q = 0; q <= m - 3; q++)
    for (int j = 0; j < m; j++) edges[e++] = {q * m + j, (q + 1) * m + j};
  // The first ring meets the south pole, stored last; the final ring meets the north pole just
  // before it.
  for (int j = 0; j < m; j++) {
    edges[e++] = {j, point_count - 1};
    edges[e++] = {(m - 2) * m + j, point_count - 2};
  }
}

// The centre has no nearest point; it goes to the north pole.
void sphere::project(point3& pos, point3& normal, point3&) {
  pos = normalise_or(pos, north_pole);
  normal = pos;
}

void sphere::random_point(mt_generator& random, point3& pos, point3& normal, point3&) {
  point3 p = random.in_ball();
  pos = normal = normalise_or(p, north_pole);
}

point3 torus::surface_point(double alpha, double beta, point3& normal) const {
  double ring = major_radius + minor_radius * std::cos(beta);
  normal = {std::cos(alpha) * std::cos(beta), std::sin(alpha) * std::cos(beta), std::sin(beta)};
  return {ring * std::cos(alpha), ring * std::sin(alpha), minor_radius * std::sin(beta)};
}

void torus::build_mesh() {
  int m = 4 * mesh_density();
  point_count = m * m;
  edge_count = 2 * m * m;
  allocate_mesh();
  for (int i = 0; i < m; i++)
    for (int j = 0; j < m; j++)
      points[i * m + j] = surface_point(2 * pi * i / m, 2 * pi * j / m, normals[i * m + j]);
  int e = 0;
  for (int i = 0; i < m; i++)
    for (int j = 0; j < m; j++) {
      edges[e++] = {i * m + j, i * m + (j + 1) % m};
      edges[e++] = {i * m + j, ((i + 1) % m) * m + j};
    }
}

// A point on the axis has every tube centre equally near: it takes the one on +x. A point at a
// tube centre has every tube point equally near: it takes the one outward from the axis.
void torus::project(point3& pos, point3& normal, point3&) {
  point3 d = normalise_or(point3{pos.x, pos.y, 0}, point3{1, 0, 0});
  point3 c = {major_radius * d.x, major_radius * d.y, 0};
  // With radii 0.6 and 0.4, (1.2, 0, 0) has its tube centre at (0.6, 0, 0) and lands on (1, 0, 0).
  normal = normalise_or(sub(pos, c), d);
  pos = add(c, scale(normal, minor_radius));
}

void torus::random_point(mt_generator& random, point3& pos, point3& normal, point3&) {
  double alpha = 2 * pi * random.uniform();
  double beta;
  for (;;) {
    beta = 2 * pi * random.uniform();
    double u = random.uniform();
    // Accepting beta in proportion to its ring's radius spreads points evenly by area: with radii
    // 0.6 and 0.4 the bound is about 0.265 outermost and 0.053 innermost, 5 to 1.
    if (u <= (major_radius + minor_radius * std::cos(beta)) / major_radius * inverse_two_pi)
      break;
  }
  pos = surface_point(alpha, beta, normal);
}

normtorus::normtorus() {
  name = "Torus";
  key = "torus";
  major_radius = 0.6;
  minor_radius = 0.4;
}

thicktorus::thicktorus() {
  name = "Thick Torus";
  key = "thicktorus";
  major_radius = 0.55;
  minor_radius = 0.45;
}

thintorus::thintorus() {
  name = "Thin Torus";
  key = "thintorus";
  major_radius = 0.7;
  minor_radius = 0.3;
}
