// Drawing the worm: its striped trail and, after a crash, its sparks.
#pragma once

#include <allegro.h>

struct camera_rig;
struct worm;

// The striped trail and, once dead and while they glow, the sparks, into target as the camera
// sees them at this play time; antialiased lines when asked.
void worm_draw(const worm& w, BITMAP* target, const camera_rig& camera, double play_time,
               bool antialias, bool with_sparks = true);

// The sparks' palette index at this play time: 191 at the collision fading to 128 over the
// death delay, then 0.
int spark_colour(const worm& w, double play_time);
