// Drawing a surface's mesh every frame, as wireframe or dots.
#include "view/surface_picture.h"

#include "geometry/aaline.h"
#include "geometry/camera.h"
#include "geometry/pixel_writer.h"
#include "playfields/playfield.h"
#include "view/look.h"

namespace {

constexpr int mesh_colour_base = 64; // the green ramp

} // namespace

void draw_surface(BITMAP* target, playfield& s, const camera_rig& camera, int style,
                  bool antialias) {
  if (!target || !s.points || !s.screen) return;

  screen_point* const screen = s.screen;
  const bool two_sided = s.twist != 0;
  for (int i = 0; i < s.point_count; i++)
    screen[i].shade = project_point(camera, target->w, target->h, s.points[i], s.normals[i],
                                    screen[i].x, screen[i].y, two_sided);

  switch (style) {
    case surface_wireframe: {
      for (int e = 0; e < s.edge_count; e++) {
        const screen_point& a = screen[s.edges[e].a];
        const screen_point& b = screen[s.edges[e].b];
        // an edge with an end behind the viewer is left out entirely
        if (a.shade < 0 || b.shade < 0) continue;
        int shade = (a.shade + b.shade) / 2;
        if (antialias)
          aaline(target, a.x, a.y, b.x, b.y, mesh_colour_base, shade);
        else
          line(target, a.x, a.y, b.x, b.y, mesh_colour_base + shade);
      }
      break;
    }
    case surface_dots: {
      const pixel_writer pixels(target);
      for (int i = 0; i < s.point_count; i++)
        if (screen[i].shade >= 0)
          pixels.put(screen[i].x, screen[i].y, mesh_colour_base + screen[i].shade);
      break;
    }
    default:
      break; // an unknown look shows only the stars
  }
}
