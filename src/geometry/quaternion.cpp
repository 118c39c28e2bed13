// Unit quaternions: to and from a matrix's axes, the steady blend and the angle between two.
#include "geometry/quaternion.h"

#include <cmath>

namespace {

double dot(quaternion a, quaternion b) { return a.w * b.w + a.x * b.x + a.y * b.y + a.z * b.z; }

quaternion weighted_sum(quaternion a, double ka, quaternion b, double kb) {
  return {a.w * ka + b.w * kb, a.x * ka + b.x * kb, a.y * ka + b.y * kb, a.z * ka + b.z * kb};
}

quaternion normalised(quaternion q) {
  double k = 1 / std::sqrt(dot(q, q));
  return {q.w * k, q.x * k, q.y * k, q.z * k};
}

// The angle between a and b as 4-vectors, accurate for tiny angles too (unlike acos of the dot).
double angle_between(quaternion a, quaternion b) {
  quaternion d = weighted_sum(a, 1, b, -1), s = weighted_sum(a, 1, b, 1);
  return 2 * std::atan2(std::sqrt(dot(d, d)), std::sqrt(dot(s, s)));
}

// q and -q are the same orientation: the one of the two nearer to a.
quaternion nearer_sign(quaternion a, quaternion b) {
  return dot(a, b) < 0 ? quaternion{-b.w, -b.x, -b.y, -b.z} : b;
}

}  // namespace

quaternion quaternion_from_axes(const matrix4& mat) {
  // r(i, j): row i, column j of the rotation that takes camera to world for column vectors,
  // which is the transpose of the matrix's 3x3 part.
  auto r = [&mat](int i, int j) { return mat.m[4 * j + i]; };
  const double trace = r(0, 0) + r(1, 1) + r(2, 2);
  quaternion q;
  // Divide by the largest of the four candidates: the others lose precision near zero.
  if (trace > 0) {
    double s = 2 * std::sqrt(trace + 1);
    q = {s / 4, (r(2, 1) - r(1, 2)) / s, (r(0, 2) - r(2, 0)) / s, (r(1, 0) - r(0, 1)) / s};
  } else if (r(0, 0) >= r(1, 1) && r(0, 0) >= r(2, 2)) {
    double s = 2 * std::sqrt(1 + r(0, 0) - r(1, 1) - r(2, 2));
    q = {(r(2, 1) - r(1, 2)) / s, s / 4, (r(0, 1) + r(1, 0)) / s, (r(0, 2) + r(2, 0)) / s};
  } else if (r(1, 1) >= r(2, 2)) {
    double s = 2 * std::sqrt(1 + r(1, 1) - r(0, 0) - r(2, 2));
    q = {(r(0, 2) - r(2, 0)) / s, (r(0, 1) + r(1, 0)) / s, s / 4, (r(1, 2) + r(2, 1)) / s};
  } else {
    double s = 2 * std::sqrt(1 + r(2, 2) - r(0, 0) - r(1, 1));
    q = {(r(1, 0) - r(0, 1)) / s, (r(0, 2) + r(2, 0)) / s, (r(1, 2) + r(2, 1)) / s, s / 4};
  }
  return normalised(q);
}

matrix4 with_axes(const matrix4& m, quaternion q) {
  const double w = q.w, x = q.x, y = q.y, z = q.z;
  // Row i is column i of the column-vector rotation.
  point3 right{1 - 2 * (y * y + z * z), 2 * (x * y + w * z), 2 * (x * z - w * y)};
  point3 down{2 * (x * y - w * z), 1 - 2 * (x * x + z * z), 2 * (y * z + w * x)};
  point3 forward{2 * (x * z + w * y), 2 * (y * z - w * x), 1 - 2 * (x * x + y * y)};
  return matrix4_from_rows(right, down, forward, matrix4_row(m, 3));
}

quaternion slerp(quaternion a, quaternion b, double t) {
  b = nearer_sign(a, b);
  const double theta = angle_between(a, b);
  const double sin_theta = std::sin(theta);
  if (sin_theta < 1e-12) return normalised(weighted_sum(a, 1 - t, b, t)); // the same orientation
  return normalised(weighted_sum(a, std::sin((1 - t) * theta) / sin_theta, b,
                                 std::sin(t * theta) / sin_theta));
}

double rotation_angle(quaternion a, quaternion b) { return 2 * angle_between(a, nearer_sign(a, b)); }
