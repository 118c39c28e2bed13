// Placing, moving, catching and drawing the piece.
#include "game/piece.h"

#include <allegro.h>

#include <cmath>

#include "game/worm.h"
#include "geometry/aaline.h"
#include "geometry/camera.h"
#include "geometry/random.h"
#include "playfields/playfield.h"
#include "settings/game_settings.h"

namespace {

// Places a piece with values from the game's generator, moves it each frame, tests whether the
// worm has reached it and draws it as a burst of lines. A speed of 0 is what makes a piece stand
// still. Position, heading, normal and params are handed to the surface together, so they change
// as a set.
constexpr int piece_colour_base = 192; // the red ramp
constexpr int spoke_count = 16;
constexpr double centre_lead = 1.3;    // a prey's centre leads it along its heading
constexpr double wander_rate = 20;     // how fast the random-walk angle drifts, per second

bool antialias_on() { return settings && settings->antialias; }

} // namespace

// Sets only the place and the value; radius, speed and owner stay as the caller left them.
void place_piece(piece& p, playfield& surface, mt_generator& random) {
  surface.place_random(random, p.pos, p.dir, p.normal, p.params);
  p.value = static_cast<int>(random.next32() % piece_value_span) + piece_value_min;
}

void place_prey(piece& p, playfield& surface, mt_generator& random) {
  surface.place_random(random, p.pos, p.dir, p.normal, p.params);
  const double a = random.uniform();
  const double b = random.uniform();
  const double c = random.uniform();
  // The squares make slow, sluggish prey the more common. With a, b and c all 0.5, speed is
  // 0.4125, radius 0.0375, agility 1 and value 32.
  p.speed = 0.45 * a * a + 0.3;
  p.radius = 0.025 * b + 0.025;
  p.agility = 2 * c * c + 0.5;
  // Fast, agile, small prey are worth more.
  p.value = static_cast<int>((c + 0.6) * ((a + 0.6) * 100 / (b + 1.1)) * 0.4296875);
}

void piece_update(piece& p, const play_frame& f) {
  // Returns before any random draw, so a standing piece does not advance the game's generator.
  if (p.speed == 0) return;
  const double dt = f.frame_time;
  const point3 p0 = p.pos;
  const point3 n0 = p.normal;
  p.pos = add(p.pos, scale(p.dir, p.speed * dt));
  f.surface.settle(p.pos, p.dir, p.normal, p.params);

  if (p.owner) {
    const worm& w = *p.owner;
    // Walks the trail from its newest segment back to the tail; segment i joins points i - 1 and
    // i.
    const int segments = trail_index(w.head - w.tail);
    for (int n = 0, i = w.head; n < segments; ++n, i = trail_index(i - 1)) {
      const trail_point& start = w.trail[trail_index(i - 1)];
      const trail_point& end = w.trail[i];
      if (!segments_cross(p.pos, p0, p.normal, n0, start, end)) continue;
      // Bounce: mirror the heading in the plane of the segment and step back.
      const point3 e = sub(start.pos, end.pos);
      const point3 s = add(start.normal, end.normal);
      const point3 plane = normalise(cross(e, s));
      // Only the part of the heading across the segment is reversed: with plane (1, 0, 0), heading
      // (0.6, 0.8, 0) becomes (-0.6, 0.8, 0).
      p.dir = sub(p.dir, scale(plane, 2 * dot(p.dir, plane)));
      p.pos = p0;
      break;
    }
  }

  p.wander += (2 * f.random.uniform() - 1) * dt * wander_rate;
  // The cosine steers sideways and the sine along the heading. Normalising afterwards keeps the
  // step length a matter of speed alone.
  const point3 steer = add(scale(cross(p.dir, p.normal), std::cos(p.wander)), scale(p.dir, std::sin(p.wander)));
  p.dir = normalise(add(p.dir, scale(steer, p.agility * dt)));
}

bool piece_touches(const piece& p, const worm& w) {
  const point3 gap = sub(w.pos, p.pos);
  return dot(gap, gap) < p.radius * p.radius && dot(w.normal, p.normal) > 0;
}

void piece_draw(const piece& p, BITMAP* target, const camera_rig& camera) {
  if (!target) return;
  const int width = target->w, height = target->h;
  const point3 centre = add(p.pos, scale(p.dir, p.radius * centre_lead * p.speed));
  int cx = 0, cy = 0;
  const int sc = project_point(camera, width, height, centre, p.normal, cx, cy, false);
  if (sc < 0) return;
  const bool smooth = antialias_on();
  for (int k = 0; k < spoke_count; ++k) {
    point3 v = normalise(random_in_ball());
    const double out = dot(v, p.normal);
    if (out < 0) v = sub(v, scale(p.normal, 2 * out)); // spokes point away from the surface
    int ex = 0, ey = 0;
    const int se = project_point(camera, width, height, add(p.pos, scale(v, p.radius)), v, ex, ey,
                                 false);
    if (se < 0) continue;
    // The centre's shade counts three times the spoke end's: 40 and 20 give 35.
    const int shade = (se + 3 * sc) / 4;
    if (smooth)
      aaline(target, ex, ey, cx, cy, piece_colour_base, shade);
    else
      line(target, ex, ey, cx, cy, piece_colour_base + shade);
  }
}
