// The nine scalar fields of the implicit surfaces.
#include <cmath>

#include "playfields/implicit.h"

namespace {

double E(double q) { return std::exp(q); }
double sq(double v) { return v * v; }
double r2(const point3& p) { return p.x * p.x + p.y * p.y + p.z * p.z; }

// Squared distance from (a, b, c) to the circle of radius 0.8 around the c axis.
double ring_distance2(double a, double b, double c) {
  double s = a * a + b * b;
  return s - 1.6 * std::sqrt(s) + 0.64 + c * c;
}

} // namespace

// Never created; seed_mode stays 0 (starts in the cube), which reaches a unit sphere from every start.
dsphere::dsphere() { name = "implicit Sphere"; }

double dsphere::field(const point3& p) const { return r2(p) - 1; }

softcube::softcube() {
  name = "Soft Cube";
  key = "softcube";
  seed_mode = 0;
}

// 0.31640625 = 0.75^4: the sphere of radius 0.75 in the 4-norm.
double softcube::field(const point3& p) const {
  return sq(sq(p.x)) + sq(sq(p.y)) + sq(sq(p.z)) - 0.31640625;
}

metacage::metacage() {
  name = "Metacage";
  key = "metacage";
  seed_mode = 0;
}

double metacage::field(const point3& p) const {
  constexpr double c = 0.6;
  double sum = 0;
  for (int sx = -1; sx <= 1; sx += 2)
    for (int sy = -1; sy <= 1; sy += 2)
      for (int sz = -1; sz <= 1; sz += 2)
        sum += E(-2 * (sq(p.x - sx * c) + sq(p.y - sy * c) + sq(p.z - sz * c)));
  return 10 * (1.05 - sum);
}

spikeball::spikeball() {
  name = "Spike Ball";
  key = "spikeball";
  seed_mode = 1;
}

double spikeball::field(const point3& p) const {
  double x2 = p.x * p.x, y2 = p.y * p.y, z2 = p.z * p.z, rr = x2 + y2 + z2;
  return -8 * E(-8 * (x2 + y2)) - 8 * E(-8 * (y2 + z2)) - 8 * E(-8 * (z2 + x2)) +
         5 * (rr - 0.5) + 4 * E(-rr) + 4;
}

fortress::fortress() {
  name = "Fortress";
  key = "fortress";
  seed_mode = 0;
}

double fortress::field(const point3& p) const {
  constexpr double a = 0.58;
  double x = p.x, y = p.y, z = p.z, z2 = z * z;
  double s = -8 * E(-8 * (sq(x - a) + z2));
  s -= 8 * E(-8 * (sq(x + a) + z2));
  s -= 8 * E(-8 * (sq(y - a) + z2));
  s -= 8 * E(-8 * (sq(y + a) + z2));
  s -= 16 * E(-12 * (sq(x - a) + sq(y - a)));
  s -= 16 * E(-12 * (sq(x + a) + sq(y - a)));
  s -= 16 * E(-12 * (sq(x - a) + sq(y + a)));
  s -= 16 * E(-12 * (sq(x + a) + sq(y + a)));
  return 0.1 * (8 * (r2(p) - 0.36) + s + 6);
}

chair::chair() {
  name = "Chair";
  key = "chair";
  seed_mode = 3;
}

// The classic chair surface with k = 5, a = 0.95, b = 0.8, scaled down by 5 (23.75 = 0.95 * 25).
double chair::field(const point3& p) const {
  double X = 5 * p.x, Y = 5 * p.y, Z = 5 * p.z;
  return sq(X * X + Y * Y + Z * Z - 23.75) -
         0.8 * (sq(Z + 5) - 2 * Y * Y) * (sq(Z - 5) - 2 * X * X);
}

sphericon::sphericon() {
  name = "Sphericon";
  key = "sphericon";
  seed_mode = 1;
}

// Two bulging double cones: around z where x > 0, around y elsewhere (also at x = 0).
double sphericon::field(const point3& p) const {
  if (p.x > 0)
    return std::pow(p.x * p.x + p.y * p.y, 0.525) + std::pow(std::fabs(p.z), 1.05) - 1;
  return std::pow(p.x * p.x + p.z * p.z, 0.525) + std::pow(std::fabs(p.y), 1.05) - 1;
}

tritorus::tritorus() {
  name = "Tritorus";
  key = "tritorus";
  seed_mode = 2;
}

double tritorus::field(const point3& p) const {
  return 0.22 - E(-32 * ring_distance2(p.x, p.y, p.z)) - E(-32 * ring_distance2(p.y, p.z, p.x)) -
         E(-32 * ring_distance2(p.z, p.x, p.y));
}

itest::itest() {
  name = "Implicit Test";
  seed_mode = 0;
}

double itest::field(const point3& p) const {
  double x2 = p.x * p.x, y2 = p.y * p.y, z2 = p.z * p.z;
  return x2 + y2 + z2 - 1 + 0.01 / (x2 + y2) + 0.01 / (y2 + z2) + 0.01 / (x2 + z2);
}
