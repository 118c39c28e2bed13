// The worm's trail and sparks in the pink ramp.
#include "view/worm_picture.h"

#include <cmath>

#include "game/worm.h"
#include "geometry/aaline.h"
#include "geometry/camera.h"

namespace {

constexpr double stripe_frequency = 60; // radians per world unit along the trail
constexpr int worm_colour_base = 128; // the pink ramp
constexpr int stripe_base = 31;       // stripe brightness runs 31 .. 63
constexpr int stripe_amplitude = 16;
constexpr int stripe_full = 63;
constexpr int spark_fade = 63;        // colour steps over the death delay

} // namespace

int spark_colour(const worm& w, double play_time) {
  // Gone once the game is over: the last frame, which the end screens show, has no frozen dust.
  if (play_time >= w.death_time) return 0;
  const int colour = worm_colour_base + static_cast<int>(spark_fade * (w.death_time - play_time));
  return colour < worm_colour_base ? 0 : colour;
}

void worm_draw(const worm& w, BITMAP* target, const camera_rig& camera, double play_time,
               bool antialias, bool with_sparks) {
  if (!target) return;
  const int width = target->w, height = target->h;
  int ax = 0, ay = 0;
  int sa = project_point(camera, width, height, w.trail[w.head].pos, w.trail[w.head].normal, ax,
                         ay, false);
  double d = w.trail[w.head].seg;
  const int segments = trail_index(w.head - w.tail);
  for (int n = 1, i = trail_index(w.head - 1); n <= segments; ++n, i = trail_index(i - 1)) {
    int bx = 0, by = 0;
    const int sb = project_point(camera, width, height, w.trail[i].pos, w.trail[i].normal, bx, by,
                                 false);
    if (sa >= 0 && sb >= 0) {
      const int m = static_cast<int>((std::sin(stripe_frequency * d) + 1) * stripe_amplitude + stripe_base);
      const int k = sb * m / stripe_full;
      if (antialias)
        aaline(target, bx, by, ax, ay, worm_colour_base, k);
      else
        line(target, bx, by, ax, ay, worm_colour_base + k);
    }
    ax = bx;
    ay = by;
    sa = sb;
    d += w.trail[i].seg;
  }

  if (w.death_time == 0 || !with_sparks) return;
  const int colour = spark_colour(w, play_time);
  if (colour == 0) return;
  for (int k = 0; k < spark_count; ++k) {
    int sx = 0, sy = 0;
    if (project_point(camera, width, height, w.spark_pos[k], point3{}, sx, sy, false) >= 0)
      putpixel(target, sx, sy, colour);
  }
}
