// Placing, moving and catching the piece.
#include "game/piece.h"

#include <cmath>

#include "game/worm.h"
#include "geometry/random.h"
#include "playfields/playfield.h"

namespace {

// Sets up a piece from the game's random numbers, moves it once per frame and tests whether the
// worm has reached it. A speed of 0 marks a standing piece, which the update leaves alone. Prey
// moves, settles on the surface, bounces off its owner's trail, then steers for the next frame.
constexpr double wander_rate = 20;     // how fast the random-walk angle drifts, per second

} // namespace

void place_piece(piece& p, playfield& surface, mt_generator& random) {
  surface.place_random(random, p.pos, p.dir, p.normal, p.params);
  p.value = static_cast<int>(random.next32() % piece_value_span) + piece_value_min;
}

void place_prey(piece& p, playfield& surface, mt_generator& random) {
  surface.place_random(random, p.pos, p.dir, p.normal, p.params);
  // Separate statements fix the order of the draws, which a replay must repeat.
  const double a = random.uniform();
  const double b = random.uniform();
  const double c = random.uniform();
  p.speed = 0.45 * a * a + 0.3;
  p.radius = 0.025 * b + 0.025;
  p.agility = 2 * c * c + 0.5;
  // Fast, agile, small prey are worth more.
  p.value = static_cast<int>((c + 0.6) * ((a + 0.6) * 100 / (b + 1.1)) * 0.4296875);
}

void piece_update(piece& p, const play_frame& f) {
  // Returns before the random draw below, so standing pieces use up no numbers.
  if (p.speed == 0) return;
  const double dt = f.frame_time;
  const point3 p0 = p.pos;
  const point3 n0 = p.normal;
  p.pos = add(p.pos, scale(p.dir, p.speed * dt));
  f.surface.settle(p.pos, p.dir, p.normal, p.params);

  if (p.owner) {
    const worm& w = *p.owner;
    const int segments = trail_index(w.head - w.tail);
    // From the head back; n points make n - 1 segments, so a single point gives none.
    for (int n = 0, i = w.head; n < segments; ++n, i = trail_index(i - 1)) {
      const trail_point& start = w.trail[trail_index(i - 1)];
      const trail_point& end = w.trail[i];
      if (!segments_cross(p.pos, p0, p.normal, n0, start, end)) continue;
      // Bounce: mirror the heading in the plane of the segment and step back.
      const point3 e = sub(start.pos, end.pos);
      const point3 s = add(start.normal, end.normal);
      // Perpendicular to the segment and to the averaged surface normal, so the reflection
      // reverses only the part of the heading that runs into the trail.
      const point3 plane = normalise(cross(e, s));
      p.dir = sub(p.dir, scale(plane, 2 * dot(p.dir, plane)));
      p.pos = p0;
      break;
    }
  }

  p.wander += (2 * f.random.uniform() - 1) * dt * wander_rate;
  // A wander of 0 steers fully sideways, pi/2 straight ahead, pi to the other side.
  const point3 steer = add(scale(cross(p.dir, p.normal), std::cos(p.wander)), scale(p.dir, std::sin(p.wander)));
  p.dir = normalise(add(p.dir, scale(steer, p.agility * dt)));
}

bool piece_touches(const piece& p, const worm& w) {
  const point3 gap = sub(w.pos, p.pos);
  // Compares squared distances, which needs no root.
  return dot(gap, gap) < p.radius * p.radius && dot(w.normal, p.normal) > 0;
}
