// The piece's burst of spokes in the red ramp.
#include "view/piece_picture.h"

#include "game/piece.h"
#include "geometry/aaline.h"
#include "geometry/camera.h"
#include "geometry/random.h"

namespace {

constexpr int piece_colour_base = 192; // the red ramp
constexpr int spoke_count = 16;
constexpr double centre_lead = 1.3;    // a prey's centre leads it along its heading

} // namespace

void piece_draw(const piece& p, BITMAP* target, const camera_rig& camera, bool antialias,
                mt_generator& random) {
  if (!target) return;
  const int width = target->w, height = target->h;
  const point3 centre = add(p.pos, scale(p.dir, p.radius * centre_lead * p.speed));
  int cx = 0, cy = 0;
  const int sc = project_point(camera, width, height, centre, p.normal, cx, cy, false);
  if (sc < 0) return;
  for (int k = 0; k < spoke_count; ++k) {
    point3 v = normalise(random.in_ball());
    const double out = dot(v, p.normal);
    if (out < 0) v = sub(v, scale(p.normal, 2 * out)); // spokes point away from the surface
    int ex = 0, ey = 0;
    const int se = project_point(camera, width, height, add(p.pos, scale(v, p.radius)), v, ex, ey,
                                 false);
    if (se < 0) continue;
    const int shade = (se + 3 * sc) / 4;
    if (antialias)
      aaline(target, ex, ey, cx, cy, piece_colour_base, shade);
    else
      line(target, ex, ey, cx, cy, piece_colour_base + shade);
  }
}
