// Unit quaternions: the round trip through a camera's axes, and the steady blend between two.
#include <gtest/gtest.h>

#include <cmath>

#include "geometry/pi.h"
#include "geometry/quaternion.h"

namespace {

// The camera axes of a turn by `angle` about the unit axis u (Rodrigues), with a translation.
matrix4 turned(point3 u, double angle) {
  auto image = [&](point3 v) {
    return add(add(scale(v, std::cos(angle)), scale(cross(u, v), std::sin(angle))),
               scale(u, dot(u, v) * (1 - std::cos(angle))));
  };
  return matrix4_from_rows(image({1, 0, 0}), image({0, 1, 0}), image({0, 0, 1}), {0.5, -2, 3});
}

void expect_same_axes(const matrix4& a, const matrix4& b, double tol) {
  for (int i = 0; i < 12; ++i) EXPECT_NEAR(a.m[i], b.m[i], tol) << "element " << i;
}

struct turn_case {
  point3 axis;
  double angle;
};
// Every branch of the conversion: small turns, and half turns about each axis, where the
// trace is -1 and the largest diagonal element decides.
const turn_case turns[] = {
    {{0, 0, 1}, 0},          {{1, 0, 0}, 0.3},        {{0, 1, 0}, -1.2},
    {{1, 0, 0}, pi},         {{0, 1, 0}, pi},         {{0, 0, 1}, pi},
    {{0.6, 0, 0.8}, 3.1},    {{0, 0.8, -0.6}, -3.0},  {{0.48, 0.6, 0.64}, 2.5},
    {{0.48, 0.6, 0.64}, pi}, {{-0.36, 0.48, 0.8}, 1e-7},
};

TEST(Quaternion, AxesRoundTripKeepsRotationAndPosition) {
  for (const turn_case& c : turns) {
    SCOPED_TRACE(testing::Message() << "angle " << c.angle);
    matrix4 m = turned(c.axis, c.angle);
    quaternion q = quaternion_from_axes(m);
    EXPECT_NEAR(q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z, 1, 1e-15);
    matrix4 back = with_axes(m, q);
    expect_same_axes(back, m, 1e-14);
    for (int i = 12; i < 16; ++i) EXPECT_EQ(back.m[i], m.m[i]);
    EXPECT_NEAR(rotation_angle(quaternion{}, q), std::fabs(c.angle), 1e-12);
  }
}

TEST(Quaternion, SlerpTurnsSteadilyAlongTheShorterArc) {
  const quaternion start = quaternion_from_axes(turned({0.6, 0, 0.8}, 0.4));
  for (const turn_case& c : turns) {
    SCOPED_TRACE(testing::Message() << "angle " << c.angle);
    quaternion end = quaternion_from_axes(turned(c.axis, c.angle));
    const double total = rotation_angle(start, end);
    EXPECT_LE(total, pi + 1e-12);
    // -end is the same orientation: the blend must not take the long way round.
    quaternion flipped{-end.w, -end.x, -end.y, -end.z};
    for (double t : {0.0, 0.1, 0.5, 0.93, 1.0}) {
      quaternion q = slerp(start, end, t);
      EXPECT_NEAR(rotation_angle(start, q), t * total, 1e-12) << "t " << t;
      EXPECT_NEAR(rotation_angle(q, end), (1 - t) * total, 1e-12) << "t " << t;
      EXPECT_NEAR(rotation_angle(q, slerp(start, flipped, t)), 0, 1e-12) << "t " << t;
    }
  }
}

TEST(Quaternion, AnglesOfTinyTurnsStayAccurate) {
  // Where acos of a dot product near 1 would give 0 or 1e-8, the turn is measured to the bit.
  for (double angle : {1e-12, 1e-9, 3e-6}) {
    quaternion q = quaternion_from_axes(turned({0, 1, 0}, angle));
    EXPECT_NEAR(rotation_angle(quaternion{}, q) / angle, 1, 1e-6) << angle;
    EXPECT_NEAR(rotation_angle(quaternion{}, slerp(quaternion{}, q, 0.25)) / angle, 0.25, 1e-6) << angle;
  }
}

}  // namespace
