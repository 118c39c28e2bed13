// Affine matrix operations for the camera.
#include "geometry/matrix4.h"

matrix4 matrix4_identity() { return matrix4{}; }

matrix4 matrix4_from_rows(point3 a, point3 b, point3 c, point3 d) {
  return matrix4{{a.x, a.y, a.z, 0, b.x, b.y, b.z, 0, c.x, c.y, c.z, 0, d.x, d.y, d.z, 1}};
}

matrix4 matrix4_translation(point3 t) {
  // r starts as the identity, so writing the first three elements of the last row is enough.
  matrix4 r;
  r.m[12] = t.x;
  r.m[13] = t.y;
  r.m[14] = t.z;
  return r;
}

// Translations sit in the last row, so points act as row vectors and a applies before b: a
// translation times axes shifts first, then turns.
matrix4 matrix4_product(const matrix4& a, const matrix4& b) {
  matrix4 r;
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col) {
      double s = 0;
      for (int k = 0; k < 4; ++k) s += a.m[4 * row + k] * b.m[4 * k + col];
      r.m[4 * row + col] = s;
    }
  return r;
}

// Inverts the upper 3x3 block as its transposed cofactors over the determinant, which must not be
// zero; the fourth column is taken to be 0, 0, 0, 1 and is not read. A diagonal of 2, 4, 5 has
// determinant 40, so o[0] is 20 / 40 = 0.5.
matrix4 matrix4_affine_inverse(const matrix4& src) {
  const double* m = src.m;
  double det = m[0] * (m[5] * m[10] - m[6] * m[9]) - m[1] * (m[4] * m[10] - m[6] * m[8]) +
               m[2] * (m[4] * m[9] - m[5] * m[8]);
  double k = 1.0 / det;
  matrix4 r;
  double* o = r.m;
  o[0] = k * (m[5] * m[10] - m[6] * m[9]);
  o[1] = k * (m[9] * m[2] - m[10] * m[1]);
  o[2] = k * (m[6] * m[1] - m[5] * m[2]);
  o[4] = k * (m[8] * m[6] - m[10] * m[4]);
  o[5] = k * (m[10] * m[0] - m[8] * m[2]);
  o[6] = k * (m[4] * m[2] - m[6] * m[0]);
  o[8] = k * (m[9] * m[4] - m[8] * m[5]);
  o[9] = k * (m[8] * m[1] - m[9] * m[0]);
  o[10] = k * (m[5] * m[0] - m[4] * m[1]);
  o[3] = o[7] = o[11] = 0;
  // The new translation is minus the old one carried through the inverted block.
  for (int c = 0; c < 3; ++c) o[12 + c] = -(m[12] * o[c] + m[13] * o[4 + c] + m[14] * o[8 + c]);
  o[15] = 1;
  return r;
}
