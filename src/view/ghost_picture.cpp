// The ghost's worm, ring and sparks in the ghost's ramp.
#include "view/ghost_picture.h"

#include "game/worm.h"
#include "geometry/camera.h"
#include "view/worm_picture.h"

double ghost_fade(const worm& w, double play_time) {
  if (w.death_time == 0) return 1;
  const double left = (w.death_time - play_time) / death_delay;
  return left > 1 ? 1 : left < 0 ? 0 : left;
}

void ghost_draw(const worm& w, BITMAP* target, const camera_rig& camera, double play_time,
                bool antialias) {
  if (!target) return;
  const int reach = static_cast<int>((ghost_ramp_size - 1) * ghost_fade(w, play_time));
  if (w.death_time != 0 && play_time >= w.death_time) return; // its game is over
  const worm_ramp ramp{ghost_ramp_first, reach, ghost_ramp_size - 1};
  worm_draw_in(w, target, camera, play_time, antialias, ramp);
  if (w.death_time != 0) return; // burst: its sparks mark where its head was
  int x = 0, y = 0;
  const int shade = project_point(camera, target->w, target->h, w.trail[w.head].pos,
                                  w.trail[w.head].normal, x, y, false);
  if (shade < 0) return;
  // Half bright where the head faces away, fully where it faces the camera.
  const int colour = ghost_ramp_first + (ghost_ramp_size - 1) * (shade_max + shade) / (2 * shade_max);
  circle(target, x, y, ghost_head_ring, colour);
}
