// Benchmark: milliseconds to build each catalog surface's mesh at every offered detail level,
// in both looks, run without a display (the progress display draws into a memory bitmap).
#include <allegro.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "frame/globals.h"
#include "playfields/catalog.h"
#include "settings/game_settings.h"

namespace {

constexpr double goal_ms = 100;
constexpr int offered_levels = 5; // "Very low" to "Silly"
constexpr int runs = 3;           // the fastest of these counts: other programs only add time
const char* const look_names[] = {"Wireframe", "Dots"};

double build_ms(playfield* p) {
  double best = 0;
  for (int r = 0; r < runs; r++) {
    p->release();
    auto start = std::chrono::steady_clock::now();
    p->prepare();
    auto stop = std::chrono::steady_clock::now();
    double ms = std::chrono::duration<double, std::milli>(stop - start).count();
    if (r == 0 || ms < best) best = ms;
  }
  return best;
}

// The machine's load, printed with the table: a busy machine makes every figure larger.
void print_load() {
  char text[128] = "";
  if (FILE* f = std::fopen("/proc/loadavg", "r")) {
    if (!std::fgets(text, sizeof text, f)) text[0] = 0;
    std::fclose(f);
  }
  std::printf("load average: %s", text[0] ? text : "unknown\n");
}

} // namespace

int main() {
  set_uformat(U_ASCII);
  if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) {
    std::fprintf(stderr, "mesh_bench: the library did not start\n");
    return 1;
  }
  set_color_depth(8);
  screen = create_bitmap(640, 480);
  screen_buffer = create_bitmap(640, 480);
  hud_font = gui_font = font;
  game_settings own;
  settings = &own;
  catalog_init();

  std::printf("Mesh build time in ms, fastest of %d runs (goal %.0f ms; ratio = time / goal)\n",
              runs, goal_ms);
  print_load();
  std::printf("%-14s %-9s", "surface", "look");
  for (int level = 0; level < offered_levels; level++) std::printf("  level%d  ratio", level);
  std::printf("\n");

  double worst = 0;
  const char* worst_name = "";
  int over = 0;
  for (int i = 0; i < playfield_count; i++)
    for (int look = 0; look < 2; look++) {
      own.vismode = look;
      std::printf("%-14s %-9s", playfields[i]->key, look_names[look]);
      for (int level = 0; level < offered_levels; level++) {
        own.detaillevel = level;
        double ms = build_ms(playfields[i]);
        std::printf(" %7.1f %6.2f", ms, ms / goal_ms);
        if (ms > goal_ms) over++;
        if (ms > worst) {
          worst = ms;
          worst_name = playfields[i]->key;
        }
      }
      std::printf("\n");
      playfields[i]->release();
    }
  print_load();
  std::printf("worst: %.1f ms (%s, ratio %.2f); builds over the goal: %d of %d\n", worst,
              worst_name, worst / goal_ms, over, playfield_count * 2 * offered_levels);
  return 0;
}
