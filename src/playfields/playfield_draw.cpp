// Drawing a surface's mesh every frame, as wireframe or dots.
#include <allegro.h>

#include "geometry/aaline.h"
#include "geometry/camera.h"
#include "geometry/pixel_writer.h"
#include "playfields/playfield.h"
#include "settings/game_settings.h"

namespace {

constexpr int mesh_colour_base = 64; // the green ramp

} // namespace

void playfield::draw(BITMAP* target, const camera_rig& camera) {
  if (!target || !settings || !points || !screen) return;

  const bool two_sided = twist != 0;
  for (int i = 0; i < point_count; i++)
    screen[i].shade = project_point(camera, target->w, target->h, points[i], normals[i],
                                    screen[i].x, screen[i].y, two_sided);

  switch (settings->vismode) {
    case 0: {
      const bool smooth = settings->antialias;
      for (int e = 0; e < edge_count; e++) {
        const screen_point& a = screen[edges[e].a];
        const screen_point& b = screen[edges[e].b];
        // an edge with an end behind the viewer is left out entirely
        if (a.shade < 0 || b.shade < 0) continue;
        int s = (a.shade + b.shade) / 2;
        if (smooth)
          aaline(target, a.x, a.y, b.x, b.y, mesh_colour_base, s);
        else
          line(target, a.x, a.y, b.x, b.y, mesh_colour_base + s);
      }
      break;
    }
    case 1: {
      const pixel_writer pixels(target);
      for (int i = 0; i < point_count; i++)
        if (screen[i].shade >= 0)
          pixels.put(screen[i].x, screen[i].y, mesh_colour_base + screen[i].shade);
      break;
    }
    default:
      break; // an unknown look shows only the stars
  }
}
