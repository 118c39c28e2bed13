// The star field behind every surface: directions in the unit ball, drifting along world z and
// turned with the camera. A plain value (the view's state owns one); the numbers it draws come
// from the generator it is handed.
#pragma once

#include <allegro.h>

#include "geometry/matrix4.h"
#include "geometry/point3.h"

class mt_generator;

constexpr int star_count = 16384;
constexpr int stars_per_step = 4096; // stars drawn per step of the stars setting
constexpr int star_setting_max = 4;  // highest value of the stars and starspeed settings

struct star_field {
  // The first sky: every star an in_ball() of a fresh generator, in index order, as the star
  // field has always begun (the first numbers of the program's shared generator).
  star_field();
  point3 stars[star_count];
};

// A sky drawn from g: every star an in_ball(), in index order, as the first sky is drawn.
void fill_sky(star_field& f, mt_generator& g);

// Draws from g the numbers a first sky takes, in the same order, and nothing else.
void pass_over_first_sky(mt_generator& g);

// How many stars a stars setting makes active; values outside 0..4 count as the nearest end.
int active_star_count(int stars_setting);

// One frame of drift along world z for frame_time seconds at a starspeed setting (outside 0..4
// the nearest end) for the first `active` stars. A star that leaves the ball comes back on the
// far side, drawn from `random` (the view's: the stars are part of the look, never of a game).
void stars_move(star_field& f, int starspeed, int active, double frame_time,
                mt_generator& random);

// Plots the first `active` stars into target as seen by a camera whose camera-to-world matrix
// is `camera`.
void stars_draw(const star_field& f, BITMAP* target, const matrix4& camera, int active);
