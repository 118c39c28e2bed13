// Drawing the worm: its striped trail and, after a crash, its sparks.
#pragma once

#include <allegro.h>

struct camera_rig;
struct worm;

// The palette ramp a worm is drawn in: a trail point of shade k (0..64, the stripe and the light
// together) takes entry base + k * reach / 64, and the sparks fade from base + spark_top down to
// base over the death delay.
struct worm_ramp {
  int base;
  int reach;
  int spark_top;
};
constexpr worm_ramp player_worm_ramp{128, 64, 63}; // the pink ramp, all of it

// The striped trail and, once dead and while they glow, the sparks, into target as the camera
// sees them at this play time; antialiased lines when asked.
void worm_draw(const worm& w, BITMAP* target, const camera_rig& camera, double play_time,
               bool antialias, bool with_sparks = true);
// The same in another ramp.
void worm_draw_in(const worm& w, BITMAP* target, const camera_rig& camera, double play_time,
                  bool antialias, const worm_ramp& ramp);

// The sparks' palette index at this play time: 191 at the collision fading to 128 over the
// death delay, then 0; in another ramp from its base + spark_top to its base.
int spark_colour(const worm& w, double play_time);
int spark_colour_in(const worm& w, double play_time, const worm_ramp& ramp);
