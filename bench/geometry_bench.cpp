// Times the per-frame geometry work: star field, point projection and antialiased lines.
// Each figure is one frame's worth of that work; together they show how much of a frame
// the geometry leaves for the rest of the game.
#include <allegro.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "frame/globals.h"
#include "geometry/aaline.h"
#include "geometry/camera.h"
#include "geometry/random.h"
#include "settings/game_settings.h"
#include "view/stars.h"

namespace {

using clock_type = std::chrono::steady_clock;

double microseconds_since(clock_type::time_point start, int repeats) {
  return std::chrono::duration<double, std::micro>(clock_type::now() - start).count() / repeats;
}

constexpr int frames = 300;
constexpr int mesh_points = 20000; // about a dense surface mesh plus a long trail
constexpr int lines_per_frame = 20000;

}  // namespace

int main() {
  install_allegro(SYSTEM_NONE, &errno, atexit);
  set_color_depth(8);
  screen_buffer = create_bitmap(640, 480);
  static game_settings values;
  settings = &values;
  constexpr double frame_time = 1.0 / 60;
  static star_field sky; // the first sky

  values.cameramode = camera_revolving;
  camera_rig camera;
  update_camera(camera, camera_style{}, {0, 0, 1}, {0, 1, 0}, {0, 0, 1}, frame_time);

  // Star field at "Silly" count and speed, turning with the camera.
  values.stars = star_setting_max;
  values.starspeed = star_setting_max;
  auto start = clock_type::now();
  for (int f = 0; f < frames; ++f) {
    stars_move(sky, values.starspeed, active_star_count(values.stars), frame_time, shared_random());
    stars_draw(sky, screen_buffer, camera.placed, active_star_count(values.stars));
  }
  std::printf("stars_move + stars_draw, 16384 stars: %.1f us per frame\n",
              microseconds_since(start, frames));

  // Projection of mesh points on the unit sphere.
  static point3 points[mesh_points];
  for (point3& p : points) p = normalise(random_in_ball());
  long long drawn = 0;
  start = clock_type::now();
  for (int f = 0; f < frames; ++f)
    for (const point3& p : points) {
      int sx, sy;
      drawn += project_point(camera, 640, 480, p, p, sx, sy, false) >= 0;
    }
  std::printf("project_point, %d points: %.1f us per frame (%lld drawn)\n", mesh_points,
              microseconds_since(start, frames), drawn);

  // Short mesh edges, as a wireframe draws them, through the translucent mode.
  static COLOR_MAP brighter;
  for (int s = 0; s < PAL_SIZE; ++s)
    for (int d = 0; d < PAL_SIZE; ++d) brighter.data[s][d] = static_cast<unsigned char>(s > d ? s : d);
  color_map = &brighter;
  drawing_mode(DRAW_MODE_TRANS, nullptr, 0, 0);
  start = clock_type::now();
  for (int f = 0; f < frames / 10; ++f)
    for (int i = 0; i < lines_per_frame; ++i) {
      int x = (i * 37) % 620, y = (i * 91) % 460;
      aaline(screen_buffer, x, y, x + (i % 17), y + (i % 11), 64, 40);
    }
  solid_mode();
  std::printf("aaline, %d edges of up to 16 pixels: %.1f us per frame\n", lines_per_frame,
              microseconds_since(start, frames / 10));
  return 0;
}
