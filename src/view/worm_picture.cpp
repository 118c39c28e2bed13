// The worm's trail and sparks in a palette ramp: the pink one for the player's worm.
#include "view/worm_picture.h"

#include <cmath>

#include "game/worm.h"
#include "geometry/aaline.h"
#include "geometry/camera.h"

namespace {

// One full stripe cycle takes 2 * pi / 60, about 0.105 world units.
constexpr double stripe_frequency = 60; // radians per world unit along the trail
constexpr int stripe_base = 31;       // stripe brightness runs 31 .. 63
constexpr int stripe_amplitude = 16;
constexpr int stripe_full = 63;

// Walks from head to tail, projecting each point once and carrying it over as the near end of the
// next segment.
void draw_trail(const worm& w, BITMAP* target, const camera_rig& camera, bool antialias,
                const worm_ramp& ramp) {
  const int width = target->w, height = target->h;
  int ax = 0, ay = 0;
  int sa = project_point(camera, width, height, w.trail[w.head].pos, w.trail[w.head].normal, ax,
                         ay, false);
  // The stripe's phase is summed from the head backwards, so the pattern is anchored to the head
  // and not to the surface.
  double d = w.trail[w.head].seg;
  const int segments = trail_index(w.head - w.tail);
  for (int n = 1, i = trail_index(w.head - 1); n <= segments; ++n, i = trail_index(i - 1)) {
    int bx = 0, by = 0;
    const int sb = project_point(camera, width, height, w.trail[i].pos, w.trail[i].normal, bx, by,
                                 false);
    // A segment with either end behind the viewer is left out, but the ends and d still advance
    // below, so the stripes after a gap stay in phase.
    if (sa >= 0 && sb >= 0) {
      const int m = static_cast<int>((std::sin(stripe_frequency * d) + 1) * stripe_amplitude + stripe_base);
      // Multiplying first limits the integer loss: sb 32 and m 31 give 992 / 63 = 15, which reach
      // and shade_max then fit to the ramp. Only the shade of the end farther from the head
      // counts.
      const int k = sb * m / stripe_full * ramp.reach / shade_max;
      if (antialias)
        aaline(target, bx, by, ax, ay, ramp.base, k);
      else
        line(target, bx, by, ax, ay, ramp.base + k);
    }
    ax = bx;
    ay = by;
    sa = sb;
    d += w.trail[i].seg;
  }
}

void draw_sparks(const worm& w, BITMAP* target, const camera_rig& camera, double play_time,
                 const worm_ramp& ramp) {
  const int colour = spark_colour_in(w, play_time, ramp);
  if (colour == 0) return;
  for (int k = 0; k < spark_count; ++k) {
    int sx = 0, sy = 0;
    // Only the sign of the result matters here, as all sparks share one colour.
    if (project_point(camera, target->w, target->h, w.spark_pos[k], point3{}, sx, sy, false) >= 0)
      putpixel(target, sx, sy, colour);
  }
}

} // namespace

int spark_colour_in(const worm& w, double play_time, const worm_ramp& ramp) {
  // Gone once the game is over: the last frame, which the end screens show, has no frozen dust.
  if (play_time >= w.death_time) return 0;
  // In the player's ramp with half a second left, 63 * 0.5 truncates to 31, giving entry 159.
  const int colour = ramp.base + static_cast<int>(ramp.spark_top * (w.death_time - play_time));
  return colour < ramp.base ? 0 : colour;
}

int spark_colour(const worm& w, double play_time) {
  return spark_colour_in(w, play_time, player_worm_ramp);
}

void worm_draw_in(const worm& w, BITMAP* target, const camera_rig& camera, double play_time,
                  bool antialias, const worm_ramp& ramp) {
  if (!target) return;
  draw_trail(w, target, camera, antialias, ramp);
  // A death_time of 0 means no crash so far; the sparks come second so that they lie over the
  // trail.
  if (w.death_time != 0) draw_sparks(w, target, camera, play_time, ramp);
}

void worm_draw(const worm& w, BITMAP* target, const camera_rig& camera, double play_time,
               bool antialias, bool with_sparks) {
  if (!target) return;
  draw_trail(w, target, camera, antialias, player_worm_ramp);
  if (w.death_time != 0 && with_sparks) draw_sparks(w, target, camera, play_time, player_worm_ramp);
}
