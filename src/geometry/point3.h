// point3: a position, direction or unit normal in surface space, and its small operations.
#pragma once

#include <cmath>

struct point3 {
  double x = 0, y = 0, z = 0;
};

inline point3 add(point3 a, point3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline point3 sub(point3 a, point3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline point3 scale(point3 a, double k) { return {a.x * k, a.y * k, a.z * k}; }
inline double dot(point3 a, point3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline point3 cross(point3 a, point3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline double length(point3 a) { return std::sqrt(dot(a, a)); }
// No guard on purpose: a zero vector gives NaNs, which the trail crossing test relies on.
inline point3 normalise(point3 a) { return scale(a, 1.0 / length(a)); }
// The part of v perpendicular to the unit vector n.
inline point3 tangent_part(point3 v, point3 n) { return sub(v, scale(n, dot(v, n))); }
