// The star field behind every surface: directions in the unit ball, turned with the camera.
#pragma once

#include "geometry/point3.h"

constexpr int star_count = 16384;
constexpr int stars_per_step = 4096; // stars drawn per step of the stars setting
constexpr int star_setting_max = 4;  // highest value of the stars and starspeed settings

extern point3 star_field[star_count];

// Fills every star with random_in_ball() in index order. Runs once during the ordered static
// set-up (frame/static_init.cpp), so the stars take the first numbers of the generator.
void stars_init();

// One frame of drift along world z for current_game's frame time. Reads stars and starspeed;
// values outside 0..4 count as the nearest end of that range.
void stars_move();

// Plots the active stars into screen_buffer through current_game's camera.
void stars_draw();

// How many stars the stars setting makes active (0 without settings).
int active_star_count();
