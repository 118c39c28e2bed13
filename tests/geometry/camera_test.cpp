// Camera placement by mode and the projection of points with their shade.
#include <gtest/gtest.h>

#include <cmath>

#include "common/allegro_env.h"
#include "game/game.h"
#include "geometry/camera.h"
#include "settings/game_settings.h"

namespace {

constexpr double pi = 3.14159265358979323846;
constexpr int untouched = -12345;
constexpr double frame = 1.0 / 60;

class CameraTest : public ::testing::Test {
 protected:
  void SetUp() override {
    init_allegro_for_tests();
    saved_settings = settings;
    settings = &values;
  }
  void TearDown() override { settings = saved_settings; }

  // A worm on a sphere of radius 0.8, heading along a tilted direction.
  static point3 normal() { return normalise({0.3, -0.5, 0.8}); }
  static point3 heading() { return normalise(tangent_part({1, 0.2, 0}, normal())); }

  int project(point3 p, point3 n, bool two_sided = false) {
    sx = sy = untouched;
    return project_point(g, p, n, sx, sy, two_sided);
  }

  game_settings values;
  game_settings* saved_settings = nullptr;
  game g;
  int sx = untouched, sy = untouched;
};

void expect_same_matrix(const matrix4& a, const matrix4& b, double tol = 1e-12) {
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(a.m[i], b.m[i], tol) << "element " << i;
}

TEST_F(CameraTest, EveryModeSeesTheWormCentredOnItsAxis) {
  point3 n = normal(), d = heading(), p = scale(n, 0.8);
  for (int mode : {camera_revolving, camera_tracking, camera_sliding}) {
    for (int angle = 0; angle < tracking_angle_count; ++angle) {
      SCOPED_TRACE(testing::Message() << "mode " << mode << " angle " << angle);
      values.cameramode = mode;
      values.trackingangle = angle;
      update_camera(g, p, d, n, frame);
      expect_same_matrix(g.camera, g.target_camera, 0);
      expect_same_matrix(matrix4_product(g.camera, g.view), matrix4_identity());
      // The axes stay orthonormal.
      point3 r0 = matrix4_row(g.camera, 0), r1 = matrix4_row(g.camera, 1),
             r2 = matrix4_row(g.camera, 2);
      EXPECT_NEAR(dot(r0, r0), 1, 1e-12);
      EXPECT_NEAR(dot(r1, r1), 1, 1e-12);
      EXPECT_NEAR(dot(r0, r1), 0, 1e-12);
      expect_same_matrix(matrix4_from_rows(cross(r0, r1), {}, {}, {}),
                         matrix4_from_rows(r2, {}, {}, {}));
      // One unit in front of the camera, facing it: the middle of the screen at full shade
      // (63 when the rounded dot product lands just below 1 and truncates).
      point3 ahead = add(matrix4_row(g.camera, 3), r2);
      EXPECT_GE(project(ahead, scale(r2, -1)), shade_max - 1);
      EXPECT_EQ(sx, 319);
      EXPECT_EQ(sy, 239);
    }
  }
}

TEST_F(CameraTest, OnAxisPointOfAnAlignedCamera) {
  values.cameramode = camera_revolving;
  update_camera(g, {0, 0, 1}, {0, 1, 0}, {0, 0, 1}, frame); // camera at (0, 0, 2) looking down -z
  EXPECT_EQ(project({0, 0, 1}, {0, 0, 1}), shade_max);
  EXPECT_EQ(sx, 319);
  EXPECT_EQ(sy, 239);
  // The worm heads up the screen and its right is the screen's right.
  EXPECT_EQ(project({0, 0.1, 1}, {0, 0, 1}), shade_max);
  EXPECT_EQ(sx, 319);
  EXPECT_EQ(sy, 209);
  EXPECT_EQ(project({0.1, 0, 1}, {0, 0, 1}), shade_max);
  EXPECT_EQ(sx, 349);
  EXPECT_EQ(sy, 239);
}

TEST_F(CameraTest, ModesPlaceTheCameraWhereTheWormNeedsIt) {
  point3 n = normal(), d = heading();
  point3 p = add(scale(n, 0.6), scale(d, 0.3)); // not on a sphere about the origin

  values.cameramode = camera_revolving;
  update_camera(g, p, d, n, frame);
  EXPECT_NEAR(length(sub(matrix4_row(g.camera, 3), scale(n, 2))), 0, 1e-12);
  EXPECT_NEAR(length(sub(matrix4_row(g.camera, 2), scale(n, -1))), 0, 1e-12);
  EXPECT_NEAR(length(sub(matrix4_row(g.camera, 1), scale(d, -1))), 0, 1e-12);
  EXPECT_NEAR(length(sub(matrix4_row(g.camera, 0), cross(d, n))), 0, 1e-12);

  values.cameramode = camera_sliding;
  update_camera(g, p, d, n, frame);
  point3 over = add(sub(p, scale(n, dot(p, n))), scale(n, 2));
  EXPECT_NEAR(length(sub(matrix4_row(g.camera, 3), over)), 0, 1e-12);
  EXPECT_NEAR(length(sub(matrix4_row(g.camera, 2), scale(n, -1))), 0, 1e-12);

  values.cameramode = camera_tracking;
  const double angles[] = {pi / 6, pi / 4, pi / 3, pi / 2};
  for (int i = 0; i < tracking_angle_count; ++i) {
    values.trackingangle = i;
    update_camera(g, p, d, n, frame);
    point3 forward = sub(scale(d, std::cos(angles[i])), scale(n, std::sin(angles[i])));
    EXPECT_NEAR(length(sub(matrix4_row(g.camera, 2), forward)), 0, 1e-12) << "angle " << i;
    EXPECT_NEAR(length(sub(matrix4_row(g.camera, 3), sub(p, forward))), 0, 1e-12) << "angle " << i;
  }
  // "Above": one unit straight over the worm.
  EXPECT_NEAR(length(sub(matrix4_row(g.camera, 3), add(p, n))), 0, 1e-12);
}

TEST_F(CameraTest, OutOfRangeTrackingAngleUsesTheNearestAngle) {
  point3 n = normal(), d = heading(), p = scale(n, 0.8);
  values.cameramode = camera_tracking;
  const int cases[][2] = {{-1, 0}, {-1000, 0}, {4, 3}, {99, 3}};
  for (const auto& c : cases) {
    values.trackingangle = c[1];
    update_camera(g, p, d, n, frame);
    matrix4 expected = g.camera;
    values.trackingangle = c[0];
    update_camera(g, p, d, n, frame);
    expect_same_matrix(g.camera, expected, 0);
  }
}

TEST_F(CameraTest, UnknownModeLeavesTheCamera) {
  point3 n = normal(), d = heading(), p = scale(n, 0.8);
  values.cameramode = 3;
  update_camera(g, p, d, n, frame); // no valid mode has ever run: still the identity
  expect_same_matrix(g.camera, matrix4_identity(), 0);
  expect_same_matrix(g.view, matrix4_identity(), 0);

  values.cameramode = camera_tracking;
  update_camera(g, p, d, n, frame);
  matrix4 placed = g.camera;
  for (int mode : {-1, 3, 42}) {
    values.cameramode = mode;
    update_camera(g, add(p, d), n, d, frame);
    expect_same_matrix(g.camera, placed, 0);
    expect_same_matrix(g.target_camera, placed, 0);
  }
}

TEST_F(CameraTest, RevolvingAndSlidingAgreeOnlyOnASphere) {
  const point3 normals[] = {{0, 0, 1}, normalise({1, 1, 1}), normalise({-0.2, 0.9, -0.4})};
  const point3 probes[] = {{0.1, 0.2, 0.3}, {-0.5, 0.4, -0.2}, {0.7, -0.1, 0.05}};
  for (point3 n : normals) {
    point3 d = normalise(tangent_part({0.3, -0.7, 0.2}, n));
    for (double radius : {0.5, 1.0}) {
      point3 p = scale(n, radius);
      values.cameramode = camera_revolving;
      update_camera(g, p, d, n, frame);
      matrix4 revolving = g.camera;
      int rx[3], ry[3], rs[3];
      for (int i = 0; i < 3; ++i) {
        rs[i] = project(probes[i], normalise(probes[i]));
        rx[i] = sx;
        ry[i] = sy;
      }
      values.cameramode = camera_sliding;
      update_camera(g, p, d, n, frame);
      expect_same_matrix(g.camera, revolving);
      for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(project(probes[i], normalise(probes[i])), rs[i]);
        EXPECT_EQ(sx, rx[i]);
        EXPECT_EQ(sy, ry[i]);
      }
      // Off the sphere the sliding camera moves sideways with the worm.
      update_camera(g, add(p, scale(d, 0.3)), d, n, frame);
      EXPECT_NEAR(length(sub(matrix4_row(g.camera, 3), matrix4_row(revolving, 3))), 0.3, 1e-12);
    }
  }
}

TEST_F(CameraTest, NearLimitAndPointsBehind) {
  // The fresh game's camera: at the origin, looking along +z.
  const point3 facing{0, 0, -1};
  struct near_case {
    double z;
    bool drawn;
  };
  const near_case cases[] = {{0.29, false}, {0.31, true}, {1, true},      {0, false},
                             {-0.5, false}, {-1, false},  {1e-9, false}, {-1e-9, false}};
  for (const near_case& c : cases) {
    int shade = project({0.01, -0.01, c.z}, facing);
    if (c.drawn) {
      EXPECT_EQ(shade, shade_max) << "z " << c.z;
      EXPECT_NE(sx, untouched) << "z " << c.z;
      EXPECT_NE(sy, untouched) << "z " << c.z;
    } else {
      EXPECT_EQ(shade, -1) << "z " << c.z;
      EXPECT_EQ(sx, untouched) << "z " << c.z;
      EXPECT_EQ(sy, untouched) << "z " << c.z;
    }
  }
  EXPECT_EQ(project({NAN, 0, 1}, facing), -1);
  EXPECT_EQ(sx, untouched);
}

TEST_F(CameraTest, ScreenPositionsTruncateTowardZero) {
  const point3 facing{0, 0, -1};
  struct position_case {
    point3 p;
    int x, y;
  };
  const position_case cases[] = {
      {{0, 0, 1}, 319, 239},
      {{0.5, 0.25, 1}, 469, 314},   // 319.5 + 150, 239.5 + 75
      {{-1, -0.5, 2}, 169, 164},    // 319.5 - 150, 239.5 - 75
      {{-2, -1, 0.5}, -880, -360},  // -880.5 and -360.5 truncate up toward zero
      {{0.001, 0.001, 1}, 319, 239},
  };
  for (const position_case& c : cases) {
    EXPECT_EQ(project(c.p, facing), shade_max);
    EXPECT_EQ(sx, c.x);
    EXPECT_EQ(sy, c.y);
  }
}

TEST_F(CameraTest, ShadeByNormalOneAndTwoSided) {
  const point3 on_axis{0, 0, 1};
  const double c60 = std::cos(pi / 3), s60 = std::sin(pi / 3);
  struct shade_case {
    point3 normal;
    int one_sided;
    int two_sided;
  };
  const shade_case cases[] = {
      {{0, 0, -1}, 64, 64},           // facing the viewer squarely
      {{0, 0, 1}, 0, 64},             // facing away
      {{s60, 0, -c60}, 32, 32},       // 60 degrees off
      {{0, s60, c60}, 0, 32},         // 60 degrees off, from behind
      {{1, 0, 0}, 0, 0},              // edge on
      {{0, 0, 0}, 0, 0},              // shade does not matter
      {{0, 0, -0.5}, 32, 32},         // not unit: scales the shade
  };
  for (const shade_case& c : cases) {
    EXPECT_EQ(project(on_axis, c.normal, false), c.one_sided);
    EXPECT_EQ(project(on_axis, c.normal, true), c.two_sided);
    // Seen from behind, a two-sided surface shades as if flipped toward the viewer.
    EXPECT_EQ(project(on_axis, c.normal, true), project(on_axis, scale(c.normal, -1), true));
  }
  // Shade follows the camera's forward axis, not the direction to the point.
  EXPECT_EQ(project({0.5, 0, 1}, {0, 0, -1}), shade_max);
}

}  // namespace
