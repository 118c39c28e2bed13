// quaternion: a unit quaternion for the orientation of a rigid camera, and its blend (slerp).
#pragma once

#include "geometry/matrix4.h"

struct quaternion {
  double w = 1, x = 0, y = 0, z = 0;
};

// The rotation whose axes are rows 0-2 of m (assumed orthonormal and right-handed); unit length.
quaternion quaternion_from_axes(const matrix4& m);
// m with rows 0-2 replaced by the axes of q (unit length, perpendicular); row 3 kept.
matrix4 with_axes(const matrix4& m, quaternion q);
// The way from a to b at t (0: a, 1: b) along the shorter arc, turning at a steady rate.
quaternion slerp(quaternion a, quaternion b, double t);
// The angle in radians of the rotation that takes orientation a to orientation b (0 to pi).
double rotation_angle(quaternion a, quaternion b);
