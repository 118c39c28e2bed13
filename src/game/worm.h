// The worm: its record with the trail ring buffer and sparks, and its per-frame steps.
#pragma once

#include <cstdint>

#include "geometry/point3.h"

class mt_generator;
class playfield;
struct steering_input;

constexpr int trail_size = 65536; // ring buffer entries; indices wrap on 16 bits
constexpr int spark_count = 256;

constexpr double worm_start_length = 0.3;   // trail_length after a reset
constexpr double worm_turn_rate = 2.8;      // radians per second
constexpr double worm_fast_turn_factor = 2; // while the fast-turn key is held
constexpr double worm_slow_speed = 0.6;     // world units per second
constexpr double worm_fast_speed = 1.2;     // while accelerating
constexpr double joystick_turn_scale = -0.04375; // radians per second per stick unit (-128..128)
constexpr double spark_drag = 3;            // per second
constexpr double death_delay = 1.0;        // seconds of play between the collision and the end

inline int trail_index(int i) { return i & (trail_size - 1); }

struct trail_point {
  point3 pos;    // a past position of the worm
  point3 normal; // the surface normal there
  double seg = 0; // length of the segment that ends here
};

// What one frame of play hands the worm and the piece: the surface, the frame's times and the
// game's own random numbers. Nothing else of the world reaches them.
struct play_frame {
  playfield& surface;
  double frame_time; // seconds of this frame
  double play_time;  // seconds of play including this frame
  mt_generator& random;
};

// One per game object, never allocated alone.
struct worm {
  point3 pos;    // on the surface
  point3 dir;    // unit heading, tangent at pos
  point3 normal; // unit normal at pos, pointing out
  point3 params; // the surface's own parameters for pos; only the surface touches them
  trail_point trail[trail_size];
  int head = 0;  // newest trail point, equal to pos
  int tail = 0;  // oldest trail point still part of the worm
  double trail_length = 0;
  point3 spark_pos[spark_count];
  point3 spark_vel[spark_count]; // world units per second
  double death_time = 0;         // 0 while alive; else the play time at which the game ends
};

// The points of the trail, tail .. head.
inline int trail_point_count(const worm& w) { return trail_index(w.head - w.tail) + 1; }

void worm_reset(worm& w, playfield& surface, mt_generator& random); // a random start

// One frame: sparks, steering, turn, move, trail, collision. True when the worm dies in it.
bool worm_update(worm& w, const play_frame& f, const steering_input& in);

// Is the game over: the worm died and its sparks have flown for the death delay?
bool worm_finished(const worm& w, double play_time);
// Has the worm died (its sparks may still fly)?
inline bool worm_crashed(const worm& w) { return w.death_time != 0; }

// Moves the head to new_pos, keeps it on the surface and trims the trail to trail_length.
void worm_advance(worm& w, playfield& surface, point3 new_pos);

// Does the step from P0 to P1 (normals N0, N1) hit the trail segment from A to B? Segments on
// opposite sides of a thin wall never do, nor parallel or zero-length ones.
bool segments_cross(point3 p1, point3 p0, point3 n1, point3 n0, const trail_point& a,
                    const trail_point& b);

// Sparks burst from the head; the game ends death_delay after play_time.
void worm_die(worm& w, double play_time, mt_generator& random);
void update_sparks(worm& w, double frame_time); // moves and slows the sparks

// The turn rate and speed the steering asks for this frame. Both turn keys at once wobble at
// random, from the game's own numbers.
struct worm_controls {
  double turn = 0;  // radians per second, positive to the worm's left
  double speed = 0; // world units per second
};
worm_controls worm_controls_from(const steering_input& in, mt_generator& random);
