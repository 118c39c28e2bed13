// matrix4: affine 4x4 matrices, stored row by row, for row vectors (p' = [p 1] * M).
// Rows 0-2 are the images of the axes (for a camera: right, down, forward), row 3 the translation.
#pragma once

#include "geometry/point3.h"

struct matrix4 {
  double m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
};

matrix4 matrix4_identity();
matrix4 matrix4_from_rows(point3 a, point3 b, point3 c, point3 d);
matrix4 matrix4_translation(point3 t);
matrix4 matrix4_product(const matrix4& a, const matrix4& b); // a first, then b
matrix4 matrix4_affine_inverse(const matrix4& m);            // general cofactor inverse; no guard

// Inline: it runs for every projected point of every frame.
inline point3 transform_point(const matrix4& mat, point3 p) {
  const double* m = mat.m;
  return {p.x * m[0] + p.y * m[4] + p.z * m[8] + m[12], p.x * m[1] + p.y * m[5] + p.z * m[9] + m[13],
          p.x * m[2] + p.y * m[6] + p.z * m[10] + m[14]};
}
inline point3 matrix4_row(const matrix4& m, int r) { return {m.m[4 * r], m.m[4 * r + 1], m.m[4 * r + 2]}; }
