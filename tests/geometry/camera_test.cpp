// Camera placement by mode, the camera's inertia, and the projection of points with their shade.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "common/allegro_env.h"
#include "geometry/camera.h"
#include "geometry/pi.h"
#include "geometry/quaternion.h"
#include "geometry/random.h"
#include "settings/game_settings.h"

namespace {

constexpr int untouched = -12345;
constexpr double frame = 1.0 / 60;

// The camera style of the settings in use, as the game takes it from the options.
camera_style set_style() {
  return camera_style{settings->cameramode, settings->trackingangle, settings->smoothing};
}

class CameraTest : public ::testing::Test {
 protected:
  void SetUp() override {
    init_allegro_for_tests();
    saved_settings = settings;
    settings = &values;
    values.smoothing = inertia_none; // whatever a "morli.cfg" in the working folder says
  }
  void TearDown() override {
    values.smoothing = inertia_none; // the settings are saved to that file on the way out
    settings = saved_settings;
  }

  // A worm on a sphere of radius 0.8, heading along a tilted direction.
  static point3 normal() { return normalise({0.3, -0.5, 0.8}); }
  static point3 heading() { return normalise(tangent_part({1, 0.2, 0}, normal())); }

  int project(point3 p, point3 n, bool two_sided = false) {
    sx = sy = untouched;
    return project_point(g, 640, 480, p, n, sx, sy, two_sided);
  }
  static camera_style style() { return set_style(); }

  game_settings values;
  game_settings* saved_settings = nullptr;
  camera_rig g;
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
      update_camera(g, style(), p, d, n, frame);
      expect_same_matrix(g.placed, g.target, 0);
      expect_same_matrix(matrix4_product(g.placed, g.view), matrix4_identity());
      // The axes stay orthonormal.
      point3 r0 = matrix4_row(g.placed, 0), r1 = matrix4_row(g.placed, 1),
             r2 = matrix4_row(g.placed, 2);
      EXPECT_NEAR(dot(r0, r0), 1, 1e-12);
      EXPECT_NEAR(dot(r1, r1), 1, 1e-12);
      EXPECT_NEAR(dot(r0, r1), 0, 1e-12);
      expect_same_matrix(matrix4_from_rows(cross(r0, r1), {}, {}, {}),
                         matrix4_from_rows(r2, {}, {}, {}));
      // One unit in front of the camera, facing it: the middle of the screen at full shade
      // (63 when the rounded dot product lands just below 1 and truncates).
      point3 ahead = add(matrix4_row(g.placed, 3), r2);
      EXPECT_GE(project(ahead, scale(r2, -1)), shade_max - 1);
      EXPECT_EQ(sx, 319);
      EXPECT_EQ(sy, 239);
    }
  }
}

TEST_F(CameraTest, OnAxisPointOfAnAlignedCamera) {
  values.cameramode = camera_revolving;
  update_camera(g, style(), {0, 0, 1}, {0, 1, 0}, {0, 0, 1}, frame); // camera at (0, 0, 2) looking down -z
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
  update_camera(g, style(), p, d, n, frame);
  EXPECT_NEAR(length(sub(matrix4_row(g.placed, 3), scale(n, 2))), 0, 1e-12);
  EXPECT_NEAR(length(sub(matrix4_row(g.placed, 2), scale(n, -1))), 0, 1e-12);
  EXPECT_NEAR(length(sub(matrix4_row(g.placed, 1), scale(d, -1))), 0, 1e-12);
  EXPECT_NEAR(length(sub(matrix4_row(g.placed, 0), cross(d, n))), 0, 1e-12);

  values.cameramode = camera_sliding;
  update_camera(g, style(), p, d, n, frame);
  point3 over = add(sub(p, scale(n, dot(p, n))), scale(n, 2));
  EXPECT_NEAR(length(sub(matrix4_row(g.placed, 3), over)), 0, 1e-12);
  EXPECT_NEAR(length(sub(matrix4_row(g.placed, 2), scale(n, -1))), 0, 1e-12);

  values.cameramode = camera_tracking;
  const double angles[] = {pi / 6, pi / 4, pi / 3, pi / 2};
  for (int i = 0; i < tracking_angle_count; ++i) {
    values.trackingangle = i;
    update_camera(g, style(), p, d, n, frame);
    point3 forward = sub(scale(d, std::cos(angles[i])), scale(n, std::sin(angles[i])));
    EXPECT_NEAR(length(sub(matrix4_row(g.placed, 2), forward)), 0, 1e-12) << "angle " << i;
    EXPECT_NEAR(length(sub(matrix4_row(g.placed, 3), sub(p, forward))), 0, 1e-12) << "angle " << i;
  }
  // "Above": one unit straight over the worm.
  EXPECT_NEAR(length(sub(matrix4_row(g.placed, 3), add(p, n))), 0, 1e-12);
}

TEST_F(CameraTest, OutOfRangeTrackingAngleUsesTheNearestAngle) {
  point3 n = normal(), d = heading(), p = scale(n, 0.8);
  values.cameramode = camera_tracking;
  const int cases[][2] = {{-1, 0}, {-1000, 0}, {4, 3}, {99, 3}};
  for (const auto& c : cases) {
    values.trackingangle = c[1];
    update_camera(g, style(), p, d, n, frame);
    matrix4 expected = g.placed;
    values.trackingangle = c[0];
    update_camera(g, style(), p, d, n, frame);
    expect_same_matrix(g.placed, expected, 0);
  }
}

TEST_F(CameraTest, UnknownModeLeavesTheCamera) {
  point3 n = normal(), d = heading(), p = scale(n, 0.8);
  values.cameramode = 3;
  update_camera(g, style(), p, d, n, frame); // no valid mode has ever run: still the identity
  expect_same_matrix(g.placed, matrix4_identity(), 0);
  expect_same_matrix(g.view, matrix4_identity(), 0);

  values.cameramode = camera_tracking;
  update_camera(g, style(), p, d, n, frame);
  matrix4 placed = g.placed;
  for (int mode : {-1, 3, 42}) {
    values.cameramode = mode;
    update_camera(g, style(), add(p, d), n, d, frame);
    expect_same_matrix(g.placed, placed, 0);
    expect_same_matrix(g.target, placed, 0);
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
      update_camera(g, style(), p, d, n, frame);
      matrix4 revolving = g.placed;
      int rx[3], ry[3], rs[3];
      for (int i = 0; i < 3; ++i) {
        rs[i] = project(probes[i], normalise(probes[i]));
        rx[i] = sx;
        ry[i] = sy;
      }
      values.cameramode = camera_sliding;
      update_camera(g, style(), p, d, n, frame);
      expect_same_matrix(g.placed, revolving);
      for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(project(probes[i], normalise(probes[i])), rs[i]);
        EXPECT_EQ(sx, rx[i]);
        EXPECT_EQ(sy, ry[i]);
      }
      // Off the sphere the sliding camera moves sideways with the worm.
      update_camera(g, style(), add(p, scale(d, 0.3)), d, n, frame);
      EXPECT_NEAR(length(sub(matrix4_row(g.placed, 3), matrix4_row(revolving, 3))), 0.3, 1e-12);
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

// ---- inertia ---------------------------------------------------------------------------

struct pose {
  point3 p, d, n;
};

// A worm on a sphere of radius 0.8 (off it by a wobble) going fast and turning both ways hard:
// the normal sweeps at about 1.5 radians per second, the heading turns at up to 5.6.
pose scripted_pose(double t) {
  point3 n = normalise({std::cos(1.5 * t), std::sin(1.5 * t) * std::cos(0.4 * t), 0.6 * std::sin(0.4 * t)});
  double heading = 2.8 * std::sin(2 * t) + 1.3;
  point3 d = normalise(tangent_part({std::cos(heading), std::sin(heading), 0.2}, n));
  return {add(scale(n, 0.8), scale(d, 0.1 * std::sin(3 * t))), d, n};
}

void place(camera_rig& g, const pose& at, double frame_time) {
  update_camera(g, set_style(), at.p, at.d, at.n, frame_time);
}

double position_gap(const matrix4& a, const matrix4& b) {
  return length(sub(matrix4_row(a, 3), matrix4_row(b, 3)));
}
double angle_gap(const matrix4& a, const matrix4& b) {
  return rotation_angle(quaternion_from_axes(a), quaternion_from_axes(b));
}

// Unit, perpendicular, right-handed axes and a view that undoes the camera; the worst error.
double rigidity_error(const camera_rig& g) {
  point3 r0 = matrix4_row(g.placed, 0), r1 = matrix4_row(g.placed, 1), r2 = matrix4_row(g.placed, 2);
  double worst = std::fabs(dot(r0, r0) - 1);
  worst = std::fmax(worst, std::fabs(dot(r1, r1) - 1));
  worst = std::fmax(worst, std::fabs(dot(r2, r2) - 1));
  worst = std::fmax(worst, std::fabs(dot(r0, r1)));
  worst = std::fmax(worst, std::fabs(dot(r1, r2)));
  worst = std::fmax(worst, std::fabs(dot(r0, r2)));
  worst = std::fmax(worst, length(sub(cross(r0, r1), r2)));
  matrix4 one = matrix4_product(g.placed, g.view);
  for (int i = 0; i < 16; ++i) worst = std::fmax(worst, std::fabs(one.m[i] - matrix4_identity().m[i]));
  return worst;
}

const int modes[] = {camera_revolving, camera_tracking, camera_sliding};

TEST_F(CameraTest, LagPerInertiaLevel) {
  const double lags[] = {0, 0.08, 0.16, 0.32, 0.64};
  for (int level = 0; level < 5; ++level) EXPECT_EQ(camera_lag(level), lags[level]) << level;
  EXPECT_EQ(camera_lag(-3), 0);
  EXPECT_EQ(camera_lag(99), camera_lag(inertia_silly));
}

TEST_F(CameraTest, AfterAStepTheGapShrinksExponentially) {
  struct step_case {
    int level;
    double lag, fps;
  };
  const step_case cases[] = {{1, 0.08, 60},  {2, 0.16, 60},  {3, 0.32, 60},  {4, 0.64, 60},
                             {1, 0.08, 500}, {2, 0.16, 144}, {3, 0.32, 30},  {4, 0.64, 10}};
  const pose before = scripted_pose(0), after = scripted_pose(0.7); // far apart in place and turn
  for (int mode : modes) {
    for (const step_case& c : cases) {
      SCOPED_TRACE(testing::Message() << "mode " << mode << " level " << c.level << " fps " << c.fps);
      values.cameramode = mode;
      values.trackingangle = 2;
      values.smoothing = c.level;
      g.snaps = true;
      const double dt = 1 / c.fps;
      place(g, before, dt); // a new game: at the target
      const matrix4 start = g.placed;
      place(g, after, dt);  // the target jumps during this frame
      const double full_distance = position_gap(start, g.target);
      const double full_angle = angle_gap(start, g.target);
      const double distance0 = position_gap(g.placed, g.target);
      const double angle0 = angle_gap(g.placed, g.target);
      // The jump's own frame moves part of the way: the target counts as gliding across it.
      EXPECT_GT(distance0, 0.5 * full_distance);
      EXPECT_LT(distance0, full_distance);
      EXPECT_GT(angle0, 0.5 * full_angle);
      EXPECT_LT(angle0, full_angle);
      // From then on, with the target standing still, the gap shrinks by exp(-t / lag).
      const int frames = static_cast<int>(c.fps * 0.5);
      for (int f = 1; f <= frames; ++f) {
        place(g, after, dt);
        if (f % 7 != 0 && f != frames) continue;
        const double shrink = std::exp(-f * dt / c.lag);
        EXPECT_NEAR(position_gap(g.placed, g.target) / distance0, shrink, 1e-9) << "frame " << f;
        EXPECT_NEAR(angle_gap(g.placed, g.target) / angle0, shrink, 1e-9) << "frame " << f;
      }
    }
  }
}

TEST_F(CameraTest, SixtyAndFiveHundredFramesPerSecondAgreeAfterOneSecond) {
  for (int mode : modes) {
    for (int angle = 0; angle < tracking_angle_count; ++angle) {
      if (mode != camera_tracking && angle > 0) continue; // the angle counts only when tracking
      for (int level = 1; level <= inertia_silly; ++level) {
        SCOPED_TRACE(testing::Message() << "mode " << mode << " angle " << angle << " level " << level);
        values.cameramode = mode;
        values.trackingangle = angle;
        values.smoothing = level;
        matrix4 cameras[2];
        const int rates[2] = {60, 500};
        for (int r = 0; r < 2; ++r) {
          camera_rig run;
          place(run, scripted_pose(0), 1.0 / rates[r]);
          for (int f = 1; f <= rates[r]; ++f) place(run, scripted_pose(f / double(rates[r])), 1.0 / rates[r]);
          cameras[r] = run.placed;
          // The lag shows: after a second of hard turning the camera is well behind.
          EXPECT_GT(angle_gap(run.placed, run.target), 0.02);
        }
        expect_same_matrix(cameras[0], cameras[1], 1e-3);
      }
    }
  }
}

TEST_F(CameraTest, AxesStayOrthonormalUnderAWildlyTurningTarget) {
  for (int mode : modes) {
    for (int level = 1; level <= inertia_silly; ++level) {
      SCOPED_TRACE(testing::Message() << "mode " << mode << " level " << level);
      values.cameramode = mode;
      values.trackingangle = (mode + level) % tracking_angle_count;
      values.smoothing = level;
      double worst = 0;
      for (int f = 0; f < 10000; ++f) {
        // A new place, heading and normal every frame, anywhere, in frames of uneven length.
        point3 n = normalise(random_in_ball());
        point3 d = normalise(tangent_part(random_in_ball(), n));
        place(g, {scale(random_in_ball(), 3), d, n}, 0.1 * mt_random());
        worst = std::fmax(worst, rigidity_error(g));
      }
      EXPECT_LT(worst, 1e-9);
    }
  }
}

TEST_F(CameraTest, NoneAndNewGamesPutTheCameraAtItsTarget) {
  for (int mode : modes) {
    values.cameramode = mode;
    for (int level = 0; level <= inertia_silly; ++level) {
      values.smoothing = level;
      g.snaps = true;
      for (int f = 0; f < 30; ++f) {
        place(g, scripted_pose(f * 0.05), 0.05);
        // Bit for bit, at "None" in every frame and otherwise in the first.
        if (level == inertia_none || f == 0) {
          EXPECT_EQ(std::memcmp(&g.placed, &g.target, sizeof(matrix4)), 0) << mode << " " << level;
          matrix4 inverse = matrix4_affine_inverse(g.target);
          EXPECT_EQ(std::memcmp(&g.view, &inverse, sizeof(matrix4)), 0) << mode << " " << level;
        } else {
          EXPECT_GT(position_gap(g.placed, g.target) + angle_gap(g.placed, g.target), 1e-3);
        }
      }
    }
  }
}

TEST_F(CameraTest, AFrameOfNoTimeLeavesTheCamera) {
  values.cameramode = camera_tracking;
  values.smoothing = 3;
  place(g, scripted_pose(0), 0.02);
  place(g, scripted_pose(0.3), 0.02);
  matrix4 held = g.placed;
  for (double dt : {0.0, -0.01}) {
    place(g, scripted_pose(0.6), dt);
    expect_same_matrix(g.placed, held, 0);
    expect_same_matrix(matrix4_product(g.placed, g.view), matrix4_identity());
  }
}

}  // namespace
