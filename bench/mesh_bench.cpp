// Benchmark: milliseconds to build each catalog surface's mesh at every offered detail level,
// in both looks, run without a display (the progress display draws into a memory bitmap).
#include <allegro.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "frame/globals.h"
#include "playfields/catalog.h"
#include "screens/look_settings.h"
#include "settings/game_settings.h"

namespace {

constexpr double goal_ms = 100;
constexpr int offered_levels = 5; // "Very low" to "Silly"
constexpr int runs = 3;           // the fastest of these counts: other programs only add time
const char* const look_names[] = {"Wireframe", "Dots"};

struct timing {
  double wall_ms = 0; // what the player waits
  double cpu_ms = 0;  // this process's own processor time: the wait on an idle machine
};

timing build_time(playfield* p) {
  timing best;
  for (int r = 0; r < runs; r++) {
    p->release();
    std::clock_t cpu_start = std::clock();
    auto start = std::chrono::steady_clock::now();
    p->prepare(mesh_from_settings(*settings));
    auto stop = std::chrono::steady_clock::now();
    std::clock_t cpu_stop = std::clock();
    double wall = std::chrono::duration<double, std::milli>(stop - start).count();
    double cpu = 1000.0 * static_cast<double>(cpu_stop - cpu_start) / CLOCKS_PER_SEC;
    if (r == 0 || wall < best.wall_ms) best.wall_ms = wall;
    if (r == 0 || cpu < best.cpu_ms) best.cpu_ms = cpu;
  }
  return best;
}

// The machine's load, printed with the table: a busy machine makes the wall times larger.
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

  std::printf("Mesh build time in ms, fastest of %d runs: wall clock, processor time, and\n"
              "ratio = wall / goal (goal %.0f ms)\n",
              runs, goal_ms);
  print_load();
  std::printf("%-10s %-4s", "surface", "look");
  for (int level = 0; level < offered_levels; level++)
    std::printf(" | L%d wall   cpu ratio", level);
  std::printf("\n");

  timing worst;
  const char* worst_name = "";
  int over_wall = 0, over_cpu = 0;
  for (int i = 0; i < playfield_count; i++)
    for (int look = 0; look < 2; look++) {
      own.vismode = look;
      std::printf("%-10s %-4.4s", playfields[i]->key, look_names[look]);
      for (int level = 0; level < offered_levels; level++) {
        own.detaillevel = level;
        timing t = build_time(playfields[i]);
        std::printf(" | %7.1f %5.1f %5.2f", t.wall_ms, t.cpu_ms, t.wall_ms / goal_ms);
        over_wall += t.wall_ms > goal_ms;
        over_cpu += t.cpu_ms > goal_ms;
        if (t.wall_ms > worst.wall_ms) {
          worst = t;
          worst_name = playfields[i]->key;
        }
      }
      std::printf("\n");
      playfields[i]->release();
    }
  print_load();
  std::printf("worst: %.1f ms wall, %.1f ms processor (%s, ratio %.2f)\n", worst.wall_ms,
              worst.cpu_ms, worst_name, worst.wall_ms / goal_ms);
  std::printf("builds over the goal: %d of %d by wall clock, %d by processor time\n", over_wall,
              playfield_count * 2 * offered_levels, over_cpu);
  return 0;
}
