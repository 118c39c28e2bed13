// Soak program: every mode on every surface for a long stretch of play time at fixed frame times,
// with every invariant checked after each frame and a watchdog on the frame's wall time.
//
// Usage: soak [PLAY_SECONDS_PER_RUN [SURFACE_KEY]]   (default 3600 s, every surface)
// Prints one line per mode and surface and the totals; exits 1 on any finding.
#include <allegro.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>

#include <time.h>

#include "frame/globals.h"
#include "frame/palette.h"
#include "game/game_modes.h"
#include "harness/soak.h"
#include "playfields/catalog.h"
#include "screens/look_settings.h"
#include "settings/game_settings.h"

namespace {

using clock_type = std::chrono::steady_clock;

constexpr double default_play_seconds = 3600;
// A frame that takes this much processor time means a loop ran far too long. Processor time, not
// wall time: on a busy machine a frame may wait a second for its turn without doing anything.
constexpr double slow_frame_seconds = 0.5;
constexpr int hung_seconds = 60;           // no frame for this long: stop with the run named
constexpr int draw_every = 16;             // draw now and then: projection and lines too

const char* const mode_names[] = {"Traditional", "Hunt", "Blind"};

// What the watchdog and the frame timer share with the soak loop.
struct frame_watch {
  std::atomic<long long> last_frame_ns{0}; // wall clock, for the watchdog
  long long last_frame_cpu_ns = 0;         // this thread's processor time
  std::atomic<bool> done{false};
  char run_name[128] = "";
  double slowest = 0; // processor seconds of the slowest frame of the current run
  long long slow_frames = 0;
};

long long now_ns() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(clock_type::now().time_since_epoch()).count();
}

long long thread_cpu_ns() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<long long>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

void start_timing(frame_watch& watch) {
  watch.last_frame_ns = now_ns();
  watch.last_frame_cpu_ns = thread_cpu_ns();
}

void after_frame(void* context) {
  auto& watch = *static_cast<frame_watch*>(context);
  const long long cpu = thread_cpu_ns();
  const double seconds = (cpu - watch.last_frame_cpu_ns) * 1e-9;
  if (seconds > watch.slowest) watch.slowest = seconds;
  if (seconds > slow_frame_seconds) ++watch.slow_frames;
  watch.last_frame_cpu_ns = cpu;
  watch.last_frame_ns = now_ns();
}

void watchdog(frame_watch* watch) {
  while (!watch->done) {
    std::this_thread::sleep_for(std::chrono::seconds(1));
    if ((now_ns() - watch->last_frame_ns.load()) * 1e-9 > hung_seconds) {
      std::fprintf(stderr, "soak: HUNG: no frame for %d s in %s\n", hung_seconds, watch->run_name);
      std::_Exit(2);
    }
  }
}

std::unique_ptr<wormgame> make_mode(int type, piece*& p) {
  if (type == game_type_hunt) {
    auto g = std::make_unique<huntgame>();
    p = &g->piece;
    return g;
  }
  std::unique_ptr<simplegame> g;
  if (type == game_type_blind)
    g = std::make_unique<blindgame>();
  else
    g = std::make_unique<simplegame>();
  p = &g->piece;
  return g;
}

} // namespace

int main(int argc, char** argv) {
  const double play_seconds = argc > 1 ? std::atof(argv[1]) : default_play_seconds;
  const char* only = argc > 2 ? argv[2] : nullptr;
  if (!(play_seconds > 0)) {
    std::fprintf(stderr, "usage: soak [PLAY_SECONDS_PER_RUN [SURFACE_KEY]]\n");
    return 1;
  }

  set_uformat(U_ASCII);
  if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) {
    std::fprintf(stderr, "soak: the library did not start\n");
    return 1;
  }
  set_color_depth(8);
  screen_buffer = create_bitmap(640, 480);
  hud_font = gui_font = font;
  set_game_palette();
  static COLOR_MAP map;
  build_colour_map(&map);
  color_map = &map;
  settings = new game_settings();
  settings->detaillevel = 0;
  settings->antialias = true;
  settings->stars = 1;
  catalog_init();

  frame_watch watch;
  watch.last_frame_ns = now_ns();
  std::thread dog(watchdog, &watch);

  soak_options options;
  options.play_seconds = play_seconds;
  options.draw_every = draw_every;
  options.after_frame = after_frame;
  options.context = &watch;

  double total_play = 0;
  long long total_frames = 0, total_slow = 0;
  int total_games = 0, total_died = 0, total_catches = 0, total_fed = 0, findings = 0, runs = 0;
  double longest = 0, slowest = 0;
  const auto start = clock_type::now();
  std::printf("%-12s %-11s %9s %9s %6s %5s %7s %7s %8s %6s %9s %7s  %s\n", "surface", "mode", "play s",
              "frames", "games", "died", "catches", "fed", "trail", "points", "cpu max", "wall s", "finding");
  for (int s = 0; s < playfield_count; ++s) {
    playfield& surface = *playfields[s];
    const char* key = surface.key ? surface.key : surface.name;
    if (only && std::strcmp(only, key) != 0) continue;
    start_timing(watch);
    std::snprintf(watch.run_name, sizeof watch.run_name, "%s (preparing)", key);
    surface.prepare(mesh_from_settings(*settings));
    for (int type = 0; type < game_type_count; ++type) {
      piece* p = nullptr;
      auto g = make_mode(type, p);
      std::snprintf(watch.run_name, sizeof watch.run_name, "%s %s", key, mode_names[type]);
      watch.slowest = 0;
      watch.slow_frames = 0;
      const auto run_start = clock_type::now();
      start_timing(watch);
      const soak_report r = soak_play(*g, *p, surface, options);
      const double wall = std::chrono::duration<double>(clock_type::now() - run_start).count();
      const bool finding = r.fault || watch.slow_frames > 0;
      std::printf("%-12s %-11s %9.0f %9lld %6d %5d %7d %7d %8.2f %6d %7.1fms %7.0f  %s", key,
                  mode_names[type], r.play_time, r.frames, r.games, r.games_ended, r.catches, r.fed_catches,
                  r.longest_trail, r.most_points, watch.slowest * 1e3, wall,
                  r.fault ? r.fault : watch.slow_frames ? "frames over 0.5 s" : "-");
      if (r.fault) std::printf(" (game %d, frame %lld)", r.fault_game, r.fault_frame);
      std::printf("\n");
      std::fflush(stdout);
      ++runs;
      findings += finding;
      total_play += r.play_time;
      total_frames += r.frames;
      total_games += r.games;
      total_died += r.games_ended;
      total_catches += r.catches;
      total_fed += r.fed_catches;
      total_slow += watch.slow_frames;
      if (r.longest_trail > longest) longest = r.longest_trail;
      if (watch.slowest > slowest) slowest = watch.slowest;
    }
  }
  watch.done = true;
  dog.join();
  const double wall = std::chrono::duration<double>(clock_type::now() - start).count();
  std::printf("total: %d runs, %.1f h of play, %lld frames, %d games (%d ended by a crash into the trail), %d catches steered, %d fed, "
              "longest trail %.2f, slowest frame %.1f ms of processor time (%lld over %.1f s), %.0f s wall, %d findings\n",
              runs, total_play / 3600, total_frames, total_games, total_died, total_catches, total_fed, longest,
              slowest * 1e3, total_slow, slow_frame_seconds, wall, findings);
  return findings ? 1 : 0;
}
