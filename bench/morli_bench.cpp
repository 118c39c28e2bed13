// The game's speed in one table: mesh builds, frames per mode, a long worm, settle, memory and
// allocations per frame, each figure beside its goal. Runs without a display.
//
// Usage: morli_bench [runs] [section...]; sections: mesh frames race worm settle (default: all).
// Every figure is the fastest of `runs` repeats (default 3): other programs only add time.
#include <allegro.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <initializer_list>
#include <memory>
#include <unistd.h>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "frame/globals.h"
#include "frame/palette.h"
#include "game/game_modes.h"
#include "game/replay.h"
#include "geometry/random.h"
#include "harness/scripted_play.h"
#include "playfields/catalog.h"
#include "screens/ghost_race.h"
#include "screens/look_settings.h"
#include "settings/game_settings.h"
#include "view/game_view.h"
#include "view/stars.h"

// ---- Counting allocator: every malloc (operator new goes through it) in this process counts.
// A sanitizer build keeps the sanitizer's own allocator and counts nothing.
namespace {
// Any thread may allocate, so the counter is atomic. Relaxed order is enough because only the
// total matters. It is constant-initialised, so allocations made before main already find it
// ready.
std::atomic<long> allocation_count{0};
// Raised only around play.frame in time_frames; the long worm's frames are counted but do not arm
// it.
bool trap_armed = false; // MORLI_BENCH_TRAP: stop at the first allocation inside a timed frame
}
#if defined(__SANITIZE_ADDRESS__)
constexpr bool allocations_counted = false;
#else
constexpr bool allocations_counted = true;
extern "C" {
// The C library's own entry points. The replacements below must forward to these, since calling
// malloc from inside malloc would recurse without end.
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void __libc_free(void*);
}

// A definition in the program takes the place of the library's malloc for the whole process.
// Nothing in this body may allocate, or it would call itself.
extern "C" void* malloc(size_t n) {
  allocation_count.fetch_add(1, std::memory_order_relaxed);
  // Stops the process inside the allocating call, so a debugger shows who asked for the memory.
  if (trap_armed) __builtin_trap();
  return __libc_malloc(n);
}
extern "C" void* calloc(size_t n, size_t s) {
  allocation_count.fetch_add(1, std::memory_order_relaxed);
  return __libc_calloc(n, s);
}
// Counts one per call, even when the block grows in place and no new memory is handed out.
extern "C" void* realloc(void* p, size_t n) {
  allocation_count.fetch_add(1, std::memory_order_relaxed);
  return __libc_realloc(p, n);
}
// Replaced along with the others so that a block goes back to the allocator it came from. Releases
// are not counted.
extern "C" void free(void* p) { __libc_free(p); }
#endif

namespace {

constexpr double mesh_goal_ms = 100;
constexpr double frame_goal_us = 1000;
constexpr double long_worm_goal_us = 4000;
constexpr double settle_budget_us = 100; // a tenth of the frame goal; two settles per frame
constexpr int offered_levels = 5;        // "Very low" to "Silly"
// Index of the last of the offered levels, 0 to 4.
constexpr int silly = 4;
constexpr double mode_frame_time = 1.0 / 60;
// At 1/60 s a frame, 400 frames are about 6.7 s of play in each run.
constexpr int frames_per_run = 400;
const char* const look_names[] = {"Wireframe", "Dots"};
const char* const mode_names[] = {"Traditional", "Hunt", "Blind"};

int runs = 3;
bool trap_allocations = false;
// main points the global settings here, so a section changes the game's settings by writing to
// this object.
game_settings bench_settings;
COLOR_MAP colour_map;

// Because it sums all threads, this can exceed the wall time when work is spread over several
// processors.
double cpu_seconds() { // this process's processor time, every thread
  timespec t;
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return t.tv_sec + t.tv_nsec * 1e-9;
}

double wall_seconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// Wall and processor time are minimised separately, so the two kept figures may come from
// different runs.
struct timing {
  double wall = 0, cpu = 0; // seconds or per-item figures, fastest of the runs
  // The first run must overwrite unconditionally: the fields start at 0, and no measured time
  // would be below that.
  void keep_best(double w, double c, bool first) {
    if (first || w < wall) wall = w;
    if (first || c < cpu) cpu = c;
  }
};

void print_machine() {
  char model[160] = "unknown";
  if (FILE* f = std::fopen("/proc/cpuinfo", "r")) {
    char line[256];
    while (std::fgets(line, sizeof line, f))
      if (std::strncmp(line, "model name", 10) == 0) {
        const char* colon = std::strchr(line, ':');
        // Skips the colon and the space after it. The newline that fgets keeps is cut on the next
        // line, and only the first processor's entry is read.
        if (colon) std::snprintf(model, sizeof model, "%s", colon + 2);
        model[std::strcspn(model, "\n")] = 0;
        break;
      }
    std::fclose(f);
  }
  char load[128] = "unknown\n";
  if (FILE* f = std::fopen("/proc/loadavg", "r")) {
    if (!std::fgets(load, sizeof load, f)) std::snprintf(load, sizeof load, "unknown\n");
    std::fclose(f);
  }
  char date[64];
  std::time_t now = std::time(nullptr);
  std::strftime(date, sizeof date, "%Y-%m-%d %H:%M UTC", std::gmtime(&now));
  // The format ends without a newline because load brings its own, from the file or from the
  // fallback text.
  std::printf("date %s; %ld processors online; cpu %s; load average %s", date,
              sysconf(_SC_NPROCESSORS_ONLN), model, load);
}

// The goal must be in the same unit as the times. A ratio above 1 means the goal is missed: 1500
// us against 1000 prints 1.50.
void print_ratio_line(const char* what, double wall, double cpu, double goal, const char* unit) {
  std::printf("%-44s %9.1f %9.1f %8.0f %s %6.2f\n", what, wall, cpu, goal, unit, wall / goal);
}

// ---- Mesh builds
void mesh_section() {
  std::printf("\nMesh build (\"Preparing...\"), ms: wall / processor (all threads), ratio = wall / goal %.0f ms\n",
              mesh_goal_ms);
  std::printf("%-10s %-4s", "surface", "look");
  for (int level = 0; level < offered_levels; level++) std::printf(" | L%d  wall   cpu ratio", level);
  std::printf("\n");
  double worst = 0, worst_cpu = 0;
  const char* worst_name = "";
  int over = 0, over_cpu = 0;
  for (int i = 0; i < playfield_count; i++)
    for (int look = 0; look < 2; look++) {
      bench_settings.vismode = look;
      std::printf("%-10s %-4.4s", playfields[i]->key, look_names[look]);
      for (int level = 0; level < offered_levels; level++) {
        bench_settings.detaillevel = level;
        timing t;
        for (int r = 0; r < runs; r++) {
          playfields[i]->release();
          double c0 = cpu_seconds(), w0 = wall_seconds();
          playfields[i]->prepare(mesh_from_settings(bench_settings));
          t.keep_best(1000 * (wall_seconds() - w0), 1000 * (cpu_seconds() - c0), r == 0);
        }
        std::printf(" | %7.1f %5.1f %5.2f", t.wall, t.cpu, t.wall / mesh_goal_ms);
        over += t.wall > mesh_goal_ms;
        over_cpu += t.cpu > mesh_goal_ms;
        if (t.wall > worst) {
          worst = t.wall;
          worst_cpu = t.cpu;
          worst_name = playfields[i]->key;
        }
      }
      std::printf("\n");
      playfields[i]->release();
    }
  std::printf("slowest build: %.1f ms wall, %.1f ms processor (%s), ratio %.2f; over the goal: "
              "%d of %d by wall clock, %d by processor time\n",
              worst, worst_cpu, worst_name, worst / mesh_goal_ms, over,
              playfield_count * 2 * offered_levels, over_cpu);
}

// ---- Frames
playfield* surface_named(const char* key) {
  // An unknown key gives the first surface, so callers can dereference the result without a check.
  for (int i = 0; i < playfield_count; i++)
    if (std::strcmp(playfields[i]->key, key) == 0) return playfields[i];
  return playfields[0];
}

// A wandering course: straight, a left bend, faster stretches, a right bend.
void wander(scripted_play& play, int frame, void*) {
  // One cycle is 150 frames, 2.5 s at 1/60 s: left for frames 0 to 24, nothing to 59, up to 99,
  // right to 114, then nothing. Keys are released first so that none carries over from the frame
  // before.
  const int t = frame % 150;
  play.release_all();
  if (t < 25) play.hold(bench_settings.key_left);
  if (t >= 60 && t < 100) play.hold(bench_settings.key_up);
  if (t >= 100 && t < 115) play.hold(bench_settings.key_right);
}

// The times are the best of the runs, but allocations and frames are sums over all runs, so a
// single allocation in any run still shows.
struct frame_result {
  double wall_us = 0, cpu_us = 0;
  long allocations = 0;
  long frames = 0;
};

// One run of `count` frames into the best of the runs: the fastest per frame, every allocation.
void note_run(frame_result& best, bool first, double wall, double cpu, long allocations,
              int count) {
  const double w = 1e6 * wall / count, c = 1e6 * cpu / count;
  if (first || w < best.wall_us) best.wall_us = w;
  if (first || c < best.cpu_us) best.cpu_us = c;
  best.allocations += allocations;
  best.frames += count;
}

// Frames of update + draw, restarting the game whenever it ends. Allocations are counted
// over the frames only, not over the restarts.
frame_result time_frames(wormgame& g, playfield& surface, double frame_time, int count) {
  frame_result best;
  surface.prepare(mesh_from_settings(bench_settings));
  scripted_play play(g, surface, frame_time);
  play.new_game();
  play.frame(true); // first use: one-time set-up (static defaults and the like) is not per frame
  for (int r = 0; r < runs; r++) {
    play.new_game();
    double wall = 0, cpu = 0;
    long allocations = 0;
    for (int f = 0; f < count; f++) {
      if (!g.running) play.new_game();
      wander(play, play.frames(), nullptr);
      long a0 = allocation_count.load();
      double c0 = cpu_seconds(), w0 = wall_seconds();
      trap_armed = trap_allocations;
      play.frame(true);
      trap_armed = false;
      wall += wall_seconds() - w0;
      cpu += cpu_seconds() - c0;
      allocations += allocation_count.load() - a0;
    }
    note_run(best, r == 0, wall, cpu, allocations, count);
  }
  return best;
}

// The cases below are initialised by position, so a new or moved field means changing each of
// them.
struct setting_case {
  const char* name;
  int detaillevel, vismode, stars, starspeed;
  bool antialias;
};
const setting_case default_case = {"default", 2, 0, 0, 0, false};
const setting_case heavy_cases[] = {
    {"Silly, Wireframe, antialias", silly, 0, star_setting_max, star_setting_max, true},
    {"Silly, Dots", silly, 1, star_setting_max, star_setting_max, true},
};

// Meshes are dropped only when the detail level or the look changes, and must then be prepared
// again before use. Changing stars, star speed or antialiasing keeps them.
void apply(const setting_case& c) {
  if (bench_settings.detaillevel != c.detaillevel || bench_settings.vismode != c.vismode)
    catalog_release_meshes();
  bench_settings.detaillevel = c.detaillevel;
  bench_settings.vismode = c.vismode;
  bench_settings.stars = c.stars;
  bench_settings.starspeed = c.starspeed;
  bench_settings.antialias = c.antialias;
}

// Running totals over the frames and worm sections, which main prints against the goal of no
// allocations.
long frame_allocations = 0, frames_counted = 0;

void frames_section(wormgame* const modes[3]) {
  std::printf("\nFrames (update + draw into screen_buffer, translucent through the colour map),\n"
              "%d frames of 1/60 s, us per frame: wall / processor, ratio = wall / goal\n",
              frames_per_run);
  std::printf("%-44s %9s %9s %8s %6s\n", "mode, surface, settings", "wall", "cpu", "goal", "ratio");
  const char* surfaces[] = {"sphere", "peanut", "fortress", "klein"};
  double worst = 0;
  for (const setting_case* c : {&default_case, &heavy_cases[0], &heavy_cases[1]}) {
    apply(*c);
    for (const char* key : surfaces)
      for (int m = 0; m < 3; m++) {
        frame_result r = time_frames(*modes[m], *surface_named(key), mode_frame_time,
                                     frames_per_run);
        frame_allocations += r.allocations;
        frames_counted += r.frames;
        char what[96];
        std::snprintf(what, sizeof what, "%s, %s, %s", mode_names[m], key, c->name);
        print_ratio_line(what, r.wall_us, r.cpu_us, frame_goal_us, "us");
        if (c != &default_case && r.wall_us > worst) worst = r.wall_us;
      }
  }
  std::printf("slowest frame at the heaviest settings: %.1f us wall, ratio %.2f\n", worst,
              worst / frame_goal_us);
}

// ---- A race: the same frames with a ghost beside the game, on the heaviest surface at the
// heaviest settings. The ghost is the recording of the very game being played (the same seed, the
// same wandering course), so it lives as long as the game and its worm is as long: every frame
// steps it and draws a second trail of the same length.
constexpr double race_goal = 1.15; // a frame with a ghost costs at most 15% more

// Plays g's game from the scripted seed along the wandering course until it ends (or `count`
// frames), undrawn; its recording and how it ended.
void record_course(wormgame& g, playfield& surface, int count, game_recording& recording,
                   recording_outcome& outcome) {
  scripted_play play(g, surface, mode_frame_time);
  play.new_game();
  while (g.running && play.frames() < count) {
    wander(play, play.frames(), nullptr);
    play.frame(false);
  }
  recording = g.recording;
  outcome = outcome_of(g);
}

// `count` frames of step, sounds, view and drawing as play_game runs them, with the ghost of the
// recorded course when `racing`; the game and the ghost start again together whenever the
// game ends (not timed, nor its allocations).
frame_result time_race_frames(wormgame& g, playfield& surface, int count, bool racing) {
  surface.prepare(mesh_from_settings(bench_settings));
  game_recording course;
  recording_outcome claimed;
  record_course(g, surface, count, course, claimed);
  frame_result best;
  scripted_play play(g, surface, mode_frame_time);
  std::unique_ptr<ghost_race> race;
  const auto start = [&] {
    play.new_game();
    race = std::make_unique<ghost_race>();
    if (racing) race->runner.load(course, surface, claimed, 1);
  };
  for (int r = 0; r < runs; r++) {
    start();
    double wall = 0, cpu = 0;
    long allocations = 0;
    for (int f = 0; f < count; f++) {
      if (!g.running) start();
      wander(play, play.frames(), nullptr);
      long a0 = allocation_count.load();
      double c0 = cpu_seconds(), w0 = wall_seconds();
      trap_armed = trap_allocations;
      play.frame(false); // step, sounds, view
      if (racing) {
        race->follow(play.frame_micros());
        play.lines.ghost = race->sight();
      }
      draw_game(screen_buffer, look_from_settings(bench_settings), play.view(), g, play.lines);
      trap_armed = false;
      wall += wall_seconds() - w0;
      cpu += cpu_seconds() - c0;
      allocations += allocation_count.load() - a0;
    }
    play.lines.ghost = {};
    note_run(best, r == 0, wall, cpu, allocations, count);
  }
  return best;
}

void race_section(wormgame* const modes[3]) {
  std::printf("\nA race (a ghost beside the game) on the fortress, %d frames of 1/60 s, us per\n"
              "frame: wall / processor without and with the ghost, ratio = with / without\n"
              "(processor time; goal %.2f)\n",
              frames_per_run, race_goal);
  std::printf("%-36s %9s %9s %9s %9s %6s\n", "mode, settings", "wall", "cpu", "wall+G", "cpu+G",
              "ratio");
  playfield& fortress = *surface_named("fortress");
  double worst = 0;
  for (const setting_case& c : heavy_cases) {
    apply(c);
    for (int m = 0; m < 3; m++) {
      const frame_result alone = time_race_frames(*modes[m], fortress, frames_per_run, false);
      const frame_result raced = time_race_frames(*modes[m], fortress, frames_per_run, true);
      frame_allocations += alone.allocations + raced.allocations;
      frames_counted += alone.frames + raced.frames;
      const double ratio = raced.cpu_us / alone.cpu_us;
      worst = std::max(worst, ratio);
      char what[96];
      std::snprintf(what, sizeof what, "%s, %s", mode_names[m], c.name);
      std::printf("%-36s %9.1f %9.1f %9.1f %9.1f %6.2f\n", what, alone.wall_us, alone.cpu_us,
                  raced.wall_us, raced.cpu_us, ratio);
    }
  }
  std::printf("largest cost of a ghost: %.2f times the frame without (goal at most %.2f)\n", worst,
              race_goal);
}

// ---- A long worm: a trail laid as a spiral over the unit sphere, the head at its end heading
// on along it, so that every frame scans the whole trail without hitting it.
constexpr double spiral_spacing = 0.2; // between neighbouring turns, world units

void lay_spiral(worm& w, double length, double step) {
  // One full turn in phi moves theta by spiral_spacing, which puts neighbouring turns 0.2 apart.
  // The sphere's area of 12.57 then holds about 63 units of trail, so the longest one asked for,
  // 40, fits.
  const double turns_per_radian = 2 * M_PI / spiral_spacing;
  // Starts a little off the pole, where the turns would be tightest.
  double theta = 0.15;
  auto at = [&](double t) {
    double phi = turns_per_radian * t;
    return point3{std::sin(t) * std::cos(phi), std::sin(t) * std::sin(phi), std::cos(t)};
  };
  int n = 0;
  double laid = 0;
  w.trail[0] = trail_point{at(theta), at(theta), 0};
  // Ends at the wanted length or when the array is nearly full; the highest index written is
  // trail_size - 2.
  while (laid < length && n < trail_size - 2) {
    // Length of curve per radian of theta; dividing by it spaces the points about one step apart.
    // At theta 0.15 it is sqrt(1 + 4.69 squared), about 4.8, so theta grows by step / 4.8.
    double speed = std::sqrt(1 + std::pow(std::sin(theta) * turns_per_radian, 2));
    theta += step / speed;
    point3 p = at(theta);
    // The parameter called length hides the function, hence the leading colons. The straight
    // distance is stored, so trail_length equals the sum of the segments.
    double seg = ::length(sub(p, w.trail[n].pos));
    w.trail[++n] = trail_point{p, p, seg};
    laid += seg;
  }
  w.tail = 0;
  w.head = n;
  w.trail_length = laid;
  w.pos = w.trail[n].pos;
  // On a unit sphere centred at the origin the normal is the position itself.
  w.normal = w.pos;
  // Needs at least two points, so length must be above zero.
  w.dir = normalise(sub(w.trail[n].pos, w.trail[n - 1].pos));
  w.death_time = 0;
}

void worm_section(wormgame* const modes[3]) {
  std::printf("\nLong worm on the sphere at the heaviest settings (Silly, Wireframe, antialias),\n"
              "trail laid as a spiral, us per frame: wall / processor, ratio = wall / goal\n");
  std::printf("%-44s %9s %9s %8s %6s\n", "mode, trail, frame time (trail points)", "wall", "cpu",
              "goal", "ratio");
  apply(heavy_cases[0]);
  playfield& sphere = *surface_named("sphere");
  sphere.prepare(mesh_from_settings(bench_settings));
  static ::worm saved;
  double worst = 0;
  for (double frame_time : {1.0 / 240, 1.0 / 1000})
    for (double length : {10.0, 20.0, 40.0})
      for (int m = 0; m < 3; m++) {
        wormgame& g = *modes[m];
        wormgame& wg = g;
        scripted_play play(g, sphere, frame_time);
        play.new_game();
        lay_spiral(wg.worm, length, worm_slow_speed * frame_time);
        saved = wg.worm;
        timing t;
        constexpr int frames = 60;
        for (int r = 0; r < runs; r++) {
          double wall = 0, cpu = 0;
          for (int f = 0; f < frames; f++) {
            wg.worm = saved; // the same frame again: the head never reaches old trail
            g.running = true;
            long a0 = allocation_count.load();
            double c0 = cpu_seconds(), w0 = wall_seconds();
            play.frame(true);
            wall += wall_seconds() - w0;
            cpu += cpu_seconds() - c0;
            frame_allocations += allocation_count.load() - a0;
            frames_counted++;
          }
          t.keep_best(1e6 * wall / frames, 1e6 * cpu / frames, r == 0);
        }
        if (wg.worm.death_time != 0) std::printf("(the worm hit its trail: the scan stopped early)\n");
        char what[96];
        std::snprintf(what, sizeof what, "%s, %.0f units, 1/%.0f s (%d)", mode_names[m], length,
                      1 / frame_time, trail_point_count(saved));
        print_ratio_line(what, t.wall, t.cpu, long_worm_goal_us, "us");
        if (t.wall > worst) worst = t.wall;
      }
  std::printf("slowest long-worm frame: %.1f us wall, ratio %.2f\n", worst,
              worst / long_worm_goal_us);
}

// ---- settle: one call per step of 0.01 along a wandering course on every surface.
void settle_section() {
  std::printf("\nsettle, us per call (steps of 0.01): wall / processor, ratio = wall / budget\n");
  std::printf("%-44s %9s %9s %8s %6s\n", "family: surface", "wall", "cpu", "budget", "ratio");
  constexpr int calls = 2000;
  const char* family = "";
  for (int i = 0; i < playfield_count; i++) {
    playfield& s = *playfields[i];
    // The families go by position in the catalog: 0 to 3, 4 to 12, 13 to 19 and the rest.
    // Reordering or inserting surfaces means changing these bounds.
    const char* f = i < 4 ? "sphere and tori" : i < 13 ? "revolution" : i < 20 ? "implicit"
                                                                               : "parametric";
    if (std::strcmp(f, family) != 0) family = f;
    timing t;
    for (int r = 0; r < runs; r++) {
      point3 pos, dir, normal, params;
      s.place_random(shared_random(), pos, dir, normal, params);
      double wall = 0, cpu = 0;
      // The clocks are read around the whole loop, because one call is short beside the cost of
      // reading them. The small vector sums of the course are therefore part of the figure.
      double c0 = cpu_seconds(), w0 = wall_seconds();
      for (int k = 0; k < calls; k++) {
        // a gentle turn keeps the course on fresh ground
        dir = add(dir, scale(cross(normal, dir), 0.02));
        // The step goes straight along dir and so can leave a curved surface; settle gets all four
        // values and the next step starts from what it leaves in them. The 2000 steps cover about
        // 20 units.
        pos = add(pos, scale(dir, 0.01));
        s.settle(pos, dir, normal, params);
      }
      wall = wall_seconds() - w0;
      cpu = cpu_seconds() - c0;
      t.keep_best(1e6 * wall / calls, 1e6 * cpu / calls, r == 0);
    }
    char what[96];
    std::snprintf(what, sizeof what, "%s: %s", family, s.key);
    print_ratio_line(what, t.wall, t.cpu, settle_budget_us, "us");
  }
}

void memory_line() {
  long hwm = 0, peak = 0;
  if (FILE* f = std::fopen("/proc/self/status", "r")) {
    char line[256];
    while (std::fgets(line, sizeof line, f)) {
      // sscanf leaves the value alone on lines that do not match, so each figure survives the rest
      // of the file. Both are in kB, and stay 0 if the file cannot be opened.
      std::sscanf(line, "VmHWM: %ld", &hwm);
      std::sscanf(line, "VmPeak: %ld", &peak);
    }
    std::fclose(f);
  }
  std::printf("\npeak memory: resident %.1f MB (VmHWM), address space %.1f MB (VmPeak); no goal\n",
              hwm / 1024.0, peak / 1024.0);
}

// Arguments that start with a digit are run counts and are passed over. With no other argument
// every section runs; any other word, even one that names no section, turns that default off.
bool wanted(int argc, char** argv, const char* section) {
  bool any = false;
  for (int i = 1; i < argc; i++)
    if (!std::isdigit(static_cast<unsigned char>(argv[i][0]))) {
      any = true;
      if (std::strcmp(argv[i], section) == 0) return true;
    }
  return !any;
}

} // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; i++)
    if (std::isdigit(static_cast<unsigned char>(argv[i][0]))) runs = std::max(1, std::atoi(argv[i]));
  trap_allocations = std::getenv("MORLI_BENCH_TRAP") != nullptr;
  set_uformat(U_ASCII);
  if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) {
    std::fprintf(stderr, "morli_bench: the library did not start\n");
    return 1;
  }
  set_color_depth(8);
  screen = create_bitmap(640, 480); // the "Preparing..." display draws here
  screen_buffer = create_bitmap(640, 480);
  hud_font = gui_font = font;
  settings = &bench_settings;
  pass_over_first_sky(shared_random()); // as the static set-up does: the meshes' numbers
  catalog_init();
  set_game_palette();
  build_colour_map(&colour_map);
  color_map = &colour_map;

  static simplegame traditional;
  static huntgame hunt;
  static blindgame blind;
  wormgame* const modes[3] = {&traditional, &hunt, &blind};

  std::printf("morli_bench: fastest of %d runs\n", runs);
  print_machine();
  if (wanted(argc, argv, "mesh")) mesh_section();
  if (wanted(argc, argv, "frames")) frames_section(modes);
  if (wanted(argc, argv, "race")) race_section(modes);
  if (wanted(argc, argv, "worm")) worm_section(modes);
  if (wanted(argc, argv, "settle")) settle_section();
  if (frames_counted && allocations_counted)
    std::printf("\nallocations in %ld timed frames: %ld (goal 0)\n", frames_counted,
                frame_allocations);
  if (!allocations_counted) std::printf("\nallocations: not counted in a sanitizer build\n");
  memory_line();
  print_machine();
  return 0;
}
