// The star field: the first sky, the drift by the starspeed setting, the grey ramp on the screen.
#include "view/stars.h"

#include <cmath>

#include "geometry/camera.h"
#include "geometry/pixel_writer.h"
#include "geometry/random.h"

namespace {

constexpr double speed_unit = 0.09375; // world units per second at starspeed 1; grows with its square
constexpr int grey_dark = 32;          // a star on the ball's surface
constexpr int grey_steps = 32;         // up to 63 at the centre

int clamped_setting(int value) {
  if (value < 0) return 0;
  return value > star_setting_max ? star_setting_max : value;
}

// Pixel coordinates far off the screen are skipped before conversion to int.
constexpr double off_screen = 1e6;

}  // namespace

int active_star_count(int stars_setting) { return clamped_setting(stars_setting) * stars_per_step; }

star_field::star_field() {
  mt_generator fresh;
  fill_sky(*this, fresh);
}

void fill_sky(star_field& f, mt_generator& g) {
  for (point3& star : f.stars) star = g.in_ball();
}

void pass_over_first_sky(mt_generator& g) {
  for (int i = 0; i < star_count; ++i) g.in_ball();
}

void stars_move(star_field& f, int starspeed, int active, double frame_time,
                mt_generator& random) {
  const int speed = clamped_setting(starspeed);
  if (speed == 0) return;
  const double dz = speed * speed * frame_time * speed_unit;
  const int count = active < star_count ? active : star_count;
  for (int i = 0; i < count; ++i) {
    point3& p = f.stars[i];
    p.z += dz;
    if (p.x * p.x + p.y * p.y + p.z * p.z > 1) {
      // Left the ball: come back in on the far side, on the ball's surface.
      double x, y;
      do {
        x = 2 * random.uniform() - 1;
        y = 2 * random.uniform() - 1;
      } while (x * x + y * y > 1);
      p = {x, y, -std::sqrt(1 - x * x - y * y)};
    }
  }
}

void stars_draw(const star_field& f, BITMAP* target, const matrix4& camera, int active) {
  if (!target) return;
  const point3 right = matrix4_row(camera, 0);
  const point3 down = matrix4_row(camera, 1);
  const point3 forward = matrix4_row(camera, 2);
  const double cx = (target->w - 1) * 0.5;
  const double cy = (target->h - 1) * 0.5;
  const int count = active < star_count ? active : star_count;
  const pixel_writer pixels(target);
  for (int i = 0; i < count; ++i) {
    const point3 p = f.stars[i];
    // Mirrored through the centre: depth along the backward axis, both screen axes negated.
    const double depth = -dot(p, forward);
    if (!(depth > 0)) continue;
    const double k = focal_length / depth;
    const double fx = -dot(p, right) * k + cx;
    const double fy = -dot(p, down) * k + cy;
    if (!(std::fabs(fx) < off_screen && std::fabs(fy) < off_screen)) continue;
    const int colour = static_cast<int>((1 - length(p)) * grey_steps) + grey_dark;
    pixels.put(static_cast<int>(fx), static_cast<int>(fy), colour);
  }
}
