// The playfield base: mesh storage, the point cloud, the "Preparing..." bar, shared helpers.
#include "playfields/playfield.h"

#include <allegro.h>

#include <cmath>

#include "geometry/random.h"
#include "platform/display.h"
#include "support/drawing_state.h"

namespace {

constexpr int progress_box_width = 400;
constexpr int progress_box_height = 12;
constexpr int progress_bar_length = 396;
constexpr int progress_colour = 1;
constexpr int progress_refresh_ms = 40; // enough for a bar; each look costs up to 4 ms at 4x

// The screen bitmap's own size equals SCREEN_W x SCREEN_H in a graphics mode, and still holds
// when the screen is a memory bitmap (display-free runs).
int progress_box_x(const BITMAP* s) { return (s->w - progress_box_width) / 2; }
int progress_box_y(const BITMAP* s) { return s->h / 2 + 1; }

} // namespace

int density_for_level(int detaillevel) {
  // The configuration file is read without a range check: keep the index inside the table.
  if (detaillevel < 0) detaillevel = 0;
  if (detaillevel >= density_table_size) detaillevel = density_table_size - 1;
  return density_table[detaillevel];
}

bool finite_point(point3 p) {
  return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

point3 normalise_or(point3 v, point3 fallback) {
  double len = length(v);
  if (!(len > 0) || !std::isfinite(len)) return fallback;
  point3 r = scale(v, 1.0 / len);
  return finite_point(r) ? r : fallback;
}

point3 unit_tangent(point3 dir, point3 normal) {
  point3 t = tangent_part(dir, normal);
  double len = length(t);
  if (len > 0 && std::isfinite(len)) return scale(t, 1.0 / len);
  // Any tangent will do: cross the normal with the axis it is least aligned with.
  point3 axis = {1, 0, 0};
  if (std::fabs(normal.y) < std::fabs(normal.x)) axis = {0, 1, 0};
  if (std::fabs(normal.z) < std::fabs(normal.x) && std::fabs(normal.z) < std::fabs(normal.y))
    axis = {0, 0, 1};
  return normalise_or(cross(normal, axis), point3{1, 0, 0});
}

playfield::playfield() = default;

playfield::~playfield() { release(); }

void playfield::prepare(const mesh_choice& choice) {
  if (prepared_for(choice)) return;
  if (prepared) release();
  mesh = choice;
  prepare_mesh();
}

void playfield::prepare_mesh() { finish_prepare(); }

void playfield::finish_prepare() {
  if (mesh.dots)
    build_point_cloud();
  else
    build_mesh();
  prepared = true;
}

void playfield::build_mesh() { build_point_cloud(); }

void playfield::build_point_cloud() {
  int n = mesh_density();
  point_count = n * n * cloud_points_per_density_square;
  edge_count = 0;
  allocate_mesh();
  progress_begin();
  point3 params;
  for (int i = 0; i < point_count; i++) {
    random_point(shared_random(), points[i], normals[i], params);
    if (i % cloud_progress_every == 0) progress_step(i, point_count);
  }
}

void playfield::release() {
  delete[] points;
  delete[] normals;
  delete[] edges;
  delete[] screen;
  points = nullptr;
  normals = nullptr;
  edges = nullptr;
  screen = nullptr;
  prepared = false;
}

void playfield::allocate_mesh() {
  points = new point3[point_count]();
  normals = new point3[point_count]();
  edges = edge_count > 0 ? new mesh_edge[edge_count]() : nullptr;
  screen = new screen_point[point_count]();
}

void playfield::settle(point3& pos, point3& dir, point3& normal, point3& params) {
  project(pos, normal, params);
  dir = unit_tangent(dir, normal);
}

void playfield::place_random(mt_generator& random, point3& pos, point3& dir, point3& normal,
                             point3& params) {
  random_point(random, pos, normal, params);
  point3 v = random.in_ball();
  dir = unit_tangent(v, normal);
}

void playfield::project(point3&, point3&, point3&) {}

void playfield::random_point(mt_generator&, point3&, point3&, point3&) {}

// The progress display goes straight to the screen: the game's frame is not being drawn yet.
// Without a screen (display-free runs) there is nothing to show.
void playfield::progress_begin() {
  BITMAP* target = ::screen;
  if (!target) return;
  FONT* f = hud_font ? hud_font : font;
  textout_centre_ex(target, f, "Preparing...", target->w / 2 - 1, target->h / 2 - 12,
                    progress_colour, _textmode);
  int bx = progress_box_x(target), by = progress_box_y(target);
  rect(target, bx, by, bx + progress_box_width - 1, by + progress_box_height - 1,
       progress_colour);
  present_display();
}

void playfield::progress_step(int done, int total) {
  BITMAP* target = ::screen;
  if (!target || total <= 0) return;
  int w = static_cast<int>(static_cast<long long>(done) * progress_bar_length / total);
  if (w <= 0) return;
  int bx = progress_box_x(target), by = progress_box_y(target);
  rectfill(target, bx + 2, by + 2, bx + 1 + w, by + 9, progress_colour);
  refresh_display(progress_refresh_ms);
}
