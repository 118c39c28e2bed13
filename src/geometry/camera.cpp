// Camera placement for the three camera modes, the camera's inertia, and the perspective projection.
#include "geometry/camera.h"

#include <cmath>

#include "geometry/pi.h"
#include "geometry/quaternion.h"

namespace {

// Low, Medium, High, Above: how steeply the tracking camera looks down at the worm.
constexpr double tracking_angles[tracking_angle_count] = {pi / 6, pi / 4, pi / 3, pi / 2};

// Low, Medium, High, Silly: seconds for the camera to close all but 1/e of its way to the target.
constexpr double inertia_lags[inertia_silly] = {0.08, 0.16, 0.32, 0.64};

constexpr double max_scale = 1000;         // focal_length / 0.3: nothing nearer than 0.3 is drawn
constexpr double revolving_distance = 2;   // from the origin, along the normal
constexpr double tracking_distance = 1;    // behind and above the worm
constexpr double sliding_height = 2;       // along the normal

// Truncation toward zero that stays defined for values far outside the int range.
int trunc_to_int(double v) {
  constexpr double limit = 1e9;
  if (!(v > -limit)) return -static_cast<int>(limit);
  if (v > limit) return static_cast<int>(limit);
  return static_cast<int>(v);
}

// Rows: right = cross(d, n), down = -d (the worm heads up the screen), forward = -n.
matrix4 looking_down_normal(point3 d, point3 n) {
  return matrix4_from_rows(cross(d, n), scale(d, -1), scale(n, -1), point3{});
}

}  // namespace

void update_camera(camera_rig& rig, const camera_style& style, point3 p, point3 d, point3 n,
                   double frame_time) {
  const matrix4 previous_target = rig.target;
  switch (style.mode) {
    case camera_revolving:
      rig.target = matrix4_product(matrix4_translation({0, 0, -revolving_distance}),
                                        looking_down_normal(d, n));
      break;
    case camera_tracking: {
      int angle = style.tracking_angle;
      if (angle < 0) angle = 0;
      if (angle >= tracking_angle_count) angle = tracking_angle_count - 1;
      double s = std::sin(tracking_angles[angle]);
      double c = std::cos(tracking_angles[angle]);
      point3 forward = sub(scale(d, c), scale(n, s));
      point3 down = scale(add(scale(d, s), scale(n, c)), -1);
      matrix4 axes = matrix4_from_rows(cross(down, forward), down, forward, point3{});
      rig.target = matrix4_product(
          matrix4_product(matrix4_translation({0, 0, -tracking_distance}), axes),
          matrix4_translation(p));
      break;
    }
    case camera_sliding: {
      matrix4 axes = looking_down_normal(d, n);
      point3 offset{dot(p, matrix4_row(axes, 0)), dot(p, matrix4_row(axes, 1)), -sliding_height};
      rig.target = matrix4_product(matrix4_translation(offset), axes);
      break;
    }
    default:
      break; // unknown mode: the camera stays where it was
  }
  follow_target(rig, style.smoothing, previous_target, frame_time);
}

double camera_lag(int smoothing) {
  if (smoothing <= inertia_none) return 0;
  if (smoothing > inertia_silly) smoothing = inertia_silly;
  return inertia_lags[smoothing - 1];
}

void follow_target(camera_rig& rig, int smoothing, const matrix4& previous_target,
                   double frame_time) {
  const double lag = camera_lag(smoothing);
  if (lag == 0 || rig.snaps) {
    rig.placed = rig.target;
  } else if (frame_time > 0) {
    const double x = frame_time / lag;
    const double keep = std::exp(-x);                       // of the distance left to close
    const double back = x < 1e-3 ? 0.5 - x / 12 : 1 / x - 1 / std::expm1(x);
    // Where the target stood on average during the frame, taking it to have moved steadily from
    // previous_target: chasing that instead of where it ends makes the lag the same at any frame
    // rate (the end point would drag the camera ahead by half a frame of the target's motion).
    point3 from = matrix4_row(previous_target, 3), to = matrix4_row(rig.target, 3);
    point3 chased = add(to, scale(sub(from, to), back));
    point3 at = matrix4_row(rig.placed, 3);
    point3 moved = add(chased, scale(sub(at, chased), keep));
    quaternion facing = slerp(quaternion_from_axes(rig.target),
                              quaternion_from_axes(previous_target), back);
    quaternion turned = slerp(facing, quaternion_from_axes(rig.placed), keep);
    rig.placed = with_axes(matrix4_translation(moved), turned);
  }
  rig.snaps = false;
  rig.view = matrix4_affine_inverse(rig.placed);
}

int project_point(const camera_rig& rig, int w, int h, point3 point, point3 normal, int& sx,
                  int& sy, bool two_sided) {
  point3 c = transform_point(rig.view, point);
  double k = focal_length / c.z;
  if (!(k >= 0) || k > max_scale) return -1; // behind, too near, or not a number
  sx = trunc_to_int(c.x * k + (w - 1) * 0.5);
  sy = trunc_to_int(c.y * k + (h - 1) * 0.5);
  int shade = trunc_to_int(-shade_max * dot(matrix4_row(rig.placed, 2), normal));
  if (two_sided && shade < 0) shade = -shade;
  return shade >= 0 ? shade : 0;
}
