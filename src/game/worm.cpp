// The worm's reset, steering, movement, trail bookkeeping, self-collision and death.
#include "game/worm.h"

#include <cmath>

#include "game/steering.h"
#include "geometry/random.h"
#include "playfields/playfield.h"

namespace {

constexpr double near_reach_floor = 1e-16; // squared: the quick reject's margin for tiny steps

// Rotates dir about the unit normal by angle (positive towards cross(normal, dir)).
point3 turned(point3 dir, point3 normal, double angle) {
  const double h = angle * 0.5;
  const double c = std::cos(h);
  const point3 q = scale(normal, std::sin(h));
  return add(add(scale(dir, 2 * c * c - 1), scale(cross(q, dir), 2 * c)), scale(q, 2 * dot(q, dir)));
}

} // namespace

worm_controls worm_controls_from(const steering_input& in, mt_generator& random) {
  worm_controls c;
  if (in.by_stick) {
    c.turn = joystick_turn_scale * in.stick;
    c.speed = in.stick_button ? worm_fast_speed : worm_slow_speed;
    return c;
  }
  if (in.left && in.right)
    c.turn = (3 * random.uniform() - 1.5) * worm_turn_rate; // both held: a random wobble
  else if (in.left)
    c.turn = worm_turn_rate;
  else if (in.right)
    c.turn = -worm_turn_rate;
  if (in.fast_turn) c.turn *= worm_fast_turn_factor;
  c.speed = in.accelerate ? worm_fast_speed : worm_slow_speed;
  return c;
}

void worm_reset(worm& w, playfield& surface, mt_generator& random) {
  surface.place_random(random, w.pos, w.dir, w.normal, w.params);
  w.trail_length = worm_start_length;
  w.trail[0] = trail_point{w.pos, w.normal, 0};
  w.head = w.tail = 0;
  w.death_time = 0;
}

bool worm_update(worm& w, const play_frame& f, const steering_input& in) {
  update_sparks(w, f.frame_time);
  if (w.death_time != 0) return false;

  const double dt = f.frame_time;
  const worm_controls c = worm_controls_from(in, f.random);
  w.dir = turned(w.dir, w.normal, c.turn * dt);

  const point3 p0 = w.pos;
  const point3 n0 = w.normal;
  worm_advance(w, f.surface, add(w.pos, scale(w.dir, c.speed * dt)));

  // The newest segment is the step itself and the one before shares its start: skip both.
  if (trail_index(w.head - 1) == w.tail || trail_index(w.head - 2) == w.tail) return false;
  for (int i = trail_index(w.head - 2); i != w.tail; i = trail_index(i - 1)) {
    if (segments_cross(w.pos, p0, w.normal, n0, w.trail[trail_index(i - 1)], w.trail[i])) {
      worm_die(w, f.play_time, f.random);
      return true;
    }
  }
  return false;
}

bool worm_finished(const worm& w, double play_time) {
  return w.death_time != 0 && play_time > w.death_time;
}

void worm_advance(worm& w, playfield& surface, point3 new_pos) {
  const point3 old = w.pos;
  w.pos = new_pos;
  surface.settle(w.pos, w.dir, w.normal, w.params);

  w.head = trail_index(w.head + 1);
  if (w.head == w.tail) w.tail = trail_index(w.tail + 1);
  w.trail[w.head] = trail_point{w.pos, w.normal, length(sub(w.pos, old))};

  // Walk back from the head until the kept length is reached, then cut the oldest segment.
  double acc = 0;
  int i = w.head;
  for (;;) {
    acc += w.trail[i].seg;
    if (acc >= w.trail_length) {
      const double excess = acc - w.trail_length;
      trail_point& q = w.trail[trail_index(i - 1)];
      trail_point& e = w.trail[i];
      w.tail = trail_index(i - 1);
      q.pos = add(q.pos, scale(sub(e.pos, q.pos), excess / e.seg));
      e.seg -= excess;
      return;
    }
    i = trail_index(i - 1);
    if (i == w.tail) return; // still shorter than trail_length
  }
}

bool segments_cross(point3 p1, point3 p0, point3 n1, point3 n0, const trail_point& a,
                    const trail_point& b) {
  const point3 u = sub(p0, p1);
  const point3 v = sub(b.pos, a.pos);
  const point3 r = sub(a.pos, p1);
  const double longest = std::fmax(dot(u, u), dot(v, v));
  // Quick reject for the far segments that make up almost the whole scan. A hit needs the
  // closest points inside both segments and within twice the longer length of each other, so
  // the start points lie within four lengths; five (plus a hair for tiny steps) covers the
  // rounding. Any NaN or overflow fails this comparison and takes the full test below.
  if (dot(r, r) > 25 * longest + near_reach_floor) return false;
  if (dot(add(n1, n0), add(a.normal, b.normal)) < 0) return false;
  const point3 m = normalise(cross(u, v));
  const point3 vm = cross(v, m);
  const double d = dot(u, vm);
  const double ka = dot(r, vm) / d;
  const double kb = dot(r, cross(m, u)) / d;
  // Written so that a NaN (parallel or zero-length segments) fails every test.
  if (!(ka >= 0 && ka <= 1 && kb >= -1 && kb <= 0)) return false;
  const point3 x = add(p1, scale(u, ka));
  const point3 y = sub(a.pos, scale(v, kb));
  const point3 gap = sub(x, y);
  return dot(gap, gap) <= 4 * longest;
}

void worm_die(worm& w, double play_time, mt_generator& random) {
  w.death_time = play_time + death_delay;
  for (int k = 0; k < spark_count; ++k) {
    w.spark_pos[k] = w.trail[w.head].pos;
    w.spark_vel[k] = normalise(random.in_ball());
  }
}

void update_sparks(worm& w, double frame_time) {
  if (w.death_time == 0) return;
  const double dt = frame_time;
  for (int k = 0; k < spark_count; ++k) {
    w.spark_pos[k] = add(w.spark_pos[k], scale(w.spark_vel[k], dt));
    w.spark_vel[k] = sub(w.spark_vel[k], scale(w.spark_vel[k], dt * spark_drag));
  }
}
