// Matrix products, the affine inverse and camera placement by translation and rotation.
#include <gtest/gtest.h>

#include <cmath>

#include "geometry/matrix4.h"

namespace {

// Checks the matrix helpers by sending points through them and comparing with values worked out
// another way: by hand, by applying two transforms in turn, or by undoing one. Points are row
// vectors, so a translation sits in elements 12 to 14 and the left factor of a product acts first.
// Two fixture matrices, a pure rotation and a general affine one, feed the product and inverse
// tests; the rotation also supplies the camera's axes. The last test covers the point helpers,
// including a zero vector.
constexpr double tolerance = 1e-12;

void expect_near(point3 actual, point3 expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
  EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

// An orthonormal frame: a rotation about a tilted axis.
matrix4 some_rotation() {
  double a = 0.7, b = -1.1;
  // r0 and r1 are unit length and perpendicular whatever a and b hold, and their cross product
  // completes a right-handed frame.
  point3 r0{std::cos(a), std::sin(a), 0};
  point3 r1{-std::sin(a) * std::cos(b), std::cos(a) * std::cos(b), std::sin(b)};
  return matrix4_from_rows(r0, r1, cross(r0, r1), {0, 0, 0});
}

// A general affine matrix: scaled, sheared and translated.
matrix4 some_affine() {
  // The determinant is about -9.4, so this matrix also mirrors, and transposing its 3x3 part would
  // not invert it.
  return matrix4_from_rows({2, 0.5, -0.25}, {0.1, -3, 0.4}, {0.3, 0.2, 1.5}, {4, -5, 6});
}

const point3 samples[] = {{0, 0, 0}, {1, 2, 3}, {-0.5, 0.25, 7}, {1e3, -2e2, 3}};

TEST(Matrix4, LayoutIsRowVectorsWithTranslationInRow3) {
  matrix4 m = some_affine();
  EXPECT_EQ(m.m[3], 0);
  EXPECT_EQ(m.m[7], 0);
  EXPECT_EQ(m.m[11], 0);
  EXPECT_EQ(m.m[15], 1);
  expect_near(transform_point(m, {1, 0, 0}), {6, -4.5, 5.75}, "x axis: row 0 plus translation");
  expect_near(transform_point(matrix4_translation({1, 2, 3}), {1, 1, 1}), {2, 3, 4}, "translation");
  expect_near(transform_point(matrix4_identity(), {1, 2, 3}), {1, 2, 3}, "identity");
}

TEST(Matrix4, ProductAppliesTheLeftMatrixFirst) {
  matrix4 a = some_affine();
  matrix4 b = matrix4_product(some_rotation(), matrix4_translation({-1, 0.5, 2}));
  matrix4 ab = matrix4_product(a, b);
  for (point3 p : samples) {
    point3 want = transform_point(b, transform_point(a, p));
    point3 got = transform_point(ab, p);
    // The allowance grows with the value because one sample has coordinates up to 1000: for a
    // result near 2000 it is about 2e-6.
    EXPECT_NEAR(got.x, want.x, 1e-9 * (1 + std::fabs(want.x)));
    EXPECT_NEAR(got.y, want.y, 1e-9 * (1 + std::fabs(want.y)));
    EXPECT_NEAR(got.z, want.z, 1e-9 * (1 + std::fabs(want.z)));
  }
  // Rotations do not commute, so the order matters.
  matrix4 ba = matrix4_product(b, a);
  EXPECT_GT(length(sub(transform_point(ab, {1, 2, 3}), transform_point(ba, {1, 2, 3}))), 0.1);
}

TEST(Matrix4, AffineInverseRoundTrips) {
  for (const matrix4& m : {some_affine(), some_rotation(),
                           matrix4_product(matrix4_translation({3, -2, 1}), some_rotation())}) {
    matrix4 inv = matrix4_affine_inverse(m);
    // The last column is compared exactly: it must be 0, 0, 0, 1 with no rounding residue.
    EXPECT_EQ(inv.m[3], 0);
    EXPECT_EQ(inv.m[7], 0);
    EXPECT_EQ(inv.m[11], 0);
    EXPECT_EQ(inv.m[15], 1);
    for (matrix4 product : {matrix4_product(m, inv), matrix4_product(inv, m)})
      for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(product.m[i], matrix4_identity().m[i], 1e-12) << "element " << i;
    for (point3 p : {point3{1, 2, 3}, point3{-0.5, 0.25, 7}}) {
      point3 back = transform_point(inv, transform_point(m, p));
      expect_near(back, p, "inverse undoes the transform");
    }
  }
}

TEST(Matrix4, CameraPositionFromTranslationAndRotation) {
  matrix4 r = some_rotation();
  point3 t{0.3, -1.2, 2.5};
  // The camera sits at t carried through the rotation; its inverse brings that point home.
  matrix4 camera = matrix4_product(matrix4_translation(t), r);
  // r has no translation, so this is t * R, the same sum the product leaves in row 3.
  point3 position = transform_point(r, t);
  expect_near(matrix4_row(camera, 3), position, "camera position is t * R");
  expect_near(transform_point(matrix4_affine_inverse(camera), position), {0, 0, 0},
              "view maps the camera position to the origin");

  // Backing off 2 along camera z puts the camera at -2 times the forward row.
  matrix4 backed = matrix4_product(matrix4_translation({0, 0, -2}), r);
  expect_near(transform_point(backed, {0, 0, 0}), scale(matrix4_row(r, 2), -2),
              "origin of camera space");
}

TEST(Point3, NormaliseHasNoGuard) {
  point3 n = normalise({3, 0, 4});
  expect_near(n, {0.6, 0, 0.8}, "unit length");
  point3 z = normalise({0, 0, 0});
  // Dividing zero by a zero length gives NaN in each coordinate, so callers must rule out zero
  // vectors themselves.
  EXPECT_TRUE(std::isnan(z.x) && std::isnan(z.y) && std::isnan(z.z));
  expect_near(tangent_part({1, 2, 3}, {0, 0, 1}), {1, 2, 0}, "tangent part");
  expect_near(cross({1, 0, 0}, {0, 1, 0}), {0, 0, 1}, "right-handed cross");
}

}  // namespace
