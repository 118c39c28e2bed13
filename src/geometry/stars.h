// The star field behind every surface: directions in the unit ball, turned with the camera.
#pragma once

#include <allegro.h>

#include "geometry/matrix4.h"
#include "geometry/point3.h"

constexpr int star_count = 16384;
constexpr int stars_per_step = 4096; // stars drawn per step of the stars setting
constexpr int star_setting_max = 4;  // highest value of the stars and starspeed settings

extern point3 star_field[star_count];

// Fills every star with random_in_ball() in index order. Runs once during the ordered static
// set-up (frame/static_init.cpp), so the stars take the first numbers of the generator.
void stars_init();

// How many stars a stars setting makes active; values outside 0..4 count as the nearest end.
int active_star_count(int stars_setting);

// One frame of drift along world z for frame_time seconds at a starspeed setting (outside 0..4
// the nearest end) for the first `active` stars. A star that leaves the ball comes back on the
// far side, drawn from the shared generator: the stars are part of the look, never of a game.
void stars_move(int starspeed, int active, double frame_time);

// Plots the first `active` stars into target as seen by a camera whose camera-to-world matrix
// is `camera`.
void stars_draw(BITMAP* target, const matrix4& camera, int active);
