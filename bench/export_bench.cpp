// Exporting recordings: a five-minute game to MP4 at scale 2 against its length (goal: half of it
// or less), a 10 s GIF at scale 1 (goal: 3 s), the files' sizes (MP4 per minute, GIF per 10 s),
// where the time goes (the watching's frames drawn, the pictures scaled and converted, the
// encoding: what the whole export takes beyond the other two), and that drawing and scaling
// allocate nothing per frame. Runs without a display; the figures are for the machine it runs
// on (the goals are for two cores: taskset -c 0,1).
//
// Usage: export_bench [FOLDER]   (the files are written there, default /tmp; morli.dat is read
//                                 from the working folder for the score lines' font when there)
#include <allegro.h>
#include <malloc.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "export/picture_scale.h"
#include "export/replay_export.h"
#include "frame/fonts.h"
#include "frame/palette.h"
#include "frame/static_init.h"
#include "game/replay.h"
#include "game/replay_player.h"
#include "harness/soak.h"
#include "playfields/catalog.h"
#include "playfields/playfield.h"
#include "screens/game_display.h"
#include "screens/look_settings.h"
#include "screens/watch_loop.h"
#include "screens/watched_replay.h"
#include "settings/game_settings.h"
#include "support/drawing_state.h"

// Every allocation of the program, counted, to show that drawing and scaling make none.
extern "C" void* __libc_malloc(std::size_t);
extern "C" void* __libc_calloc(std::size_t, std::size_t);
extern "C" void* __libc_realloc(void*, std::size_t);
namespace {
std::atomic<long> allocations{0};
}
extern "C" void* malloc(std::size_t n) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  return __libc_malloc(n);
}
extern "C" void* calloc(std::size_t n, std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  return __libc_calloc(n, size);
}
extern "C" void* realloc(void* p, std::size_t n) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  return __libc_realloc(p, n);
}

namespace {

constexpr int frame_micros = 8333; // 120 frames a second, the default cap
constexpr double game_seconds = 300;
constexpr double mp4_goal_share = 0.5; // of the game's length
constexpr double gif_seconds = 10;
constexpr double gif_goal_seconds = 3;

double now_seconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double load_average() {
  double l[1] = {0};
  return getloadavg(l, 1) == 1 ? l[0] : -1;
}

// The frames of a watching of the recording at 60 a second, drawn (and, with `scale`, scaled
// and converted as the MP4 writer does): seconds per frame and allocations per frame.
struct frame_costs {
  double draw_us = 0, scale_us = 0;
  double draw_allocations = 0, scale_allocations = 0;
  long frames = 0;
};
frame_costs measure_frames(const wormgame& recorded, const look& l, int scale) {
  frame_costs c;
  replay_player player;
  player.load(recorded.recording, *recorded.surface, outcome_of(recorded));
  watched_replay watched(player, l);
  watched.open();
  const score_lines lines{}; // empty tables: "High score: none yet", then "by YOU!"
  BITMAP* picture = create_bitmap(640, 480);
  const int w = 640 * scale, h = 480 * scale;
  std::vector<std::uint8_t> indices(static_cast<std::size_t>(w) * h);
  std::vector<std::uint8_t> yuv(static_cast<std::size_t>(w) * h * 3 / 2);
  PALETTE pal;
  get_palette(pal);
  std::uint32_t colours[256];
  double draw = 0, scaling = 0;
  long draw_allocs = 0, scale_allocs = 0;
  const std::int64_t total = player.total_micros();
  const std::int64_t frames = export_frame_count(0, total, true, 60);
  for (std::int64_t k = 0; k < frames; ++k) {
    const long a0 = allocations.load();
    const double t0 = now_seconds();
    watched.seek_micros(export_frame_micros(0, k, 60));
    draw_watch_frame(picture, watched, watch_view{}, lines);
    const double t1 = now_seconds();
    const long a1 = allocations.load();
    palette_colours(pal, colours);
    palette_yuv p;
    palette_to_yuv(colours, p);
    if (scale == 2) {
      picture_to_yuv420_at_2(picture, p, yuv.data(), w, yuv.data() + w * h, w / 2,
                             yuv.data() + w * h * 5 / 4, w / 2);
    } else {
      scale_indices(picture, scale, indices.data());
      indices_to_yuv420(indices.data(), w, h, p, yuv.data(), w, yuv.data() + w * h, w / 2,
                        yuv.data() + w * h * 5 / 4, w / 2);
    }
    const double t2 = now_seconds();
    if (k > 0) { // the first frame sets up what the rest use
      draw_allocs += a1 - a0;
      scale_allocs += allocations.load() - a1;
    }
    draw += t1 - t0;
    scaling += t2 - t1;
  }
  destroy_bitmap(picture);
  c.frames = frames;
  c.draw_us = draw * 1e6 / frames;
  c.scale_us = scaling * 1e6 / frames;
  c.draw_allocations = static_cast<double>(draw_allocs) / (frames - 1);
  c.scale_allocations = static_cast<double>(scale_allocs) / (frames - 1);
  return c;
}

struct export_run {
  double seconds = 0;
  export_result result;
};
export_run run_export(const wormgame& recorded, const look& l, const export_request& r) {
  replay_player player;
  player.load(recorded.recording, *recorded.surface, outcome_of(recorded));
  const score_lines lines{}; // empty tables: "High score: none yet", then "by YOU!"
  export_run run;
  const double t0 = now_seconds();
  run.result = export_replay(player, l, lines, r);
  run.seconds = now_seconds() - t0;
  return run;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string folder = argc > 1 ? argv[1] : "/tmp";
  run_static_initialisers();
  set_uformat(U_ASCII);
  if (install_allegro(SYSTEM_NONE, &errno, std::atexit) != 0) return 1;
  set_color_depth(8);
  set_game_palette();
  static COLOR_MAP map;
  build_colour_map(&map);
  color_map = &map;
  DATAFILE* data = load_font_datafile(data_file_name);
  hud_font = data ? static_cast<FONT*>(data[hud_font_object].dat) : font;
  gui_font = data ? static_cast<FONT*>(data[gui_font_object].dat) : font;
  static const setting_values defaults; // the look a player has before changing anything
  playfield& sphere = *surface_with_key("sphere");
  sphere.prepare(mesh_from_settings(defaults));

  std::printf("Export (%ld cores online, load average %.1f when it began)\n",
              sysconf(_SC_NPROCESSORS_ONLN), load_average());
  const auto game = seeking_game(game_seconds, frame_micros, 0);
  std::printf("  the game: %.0f s of play, score %d, %u frames\n", game->play_time, game->score,
              game->recording.frame_count());

  look plain = look_from_settings(defaults);
  look busy = plain;
  busy.stars = 4;
  busy.star_speed = 4;
  busy.antialias = true;
  for (const auto& [name, l] : {std::pair<const char*, look>{"the default look", plain},
                                std::pair<const char*, look>{"every star, antialiased", busy}}) {
    const frame_costs c = measure_frames(*game, l, 2);
    std::printf("  %s, a frame of %ld: drawn in %.0f us (%.2f allocations), scaled by 2 and "
                "turned into 4:2:0 in %.0f us (%.2f allocations)\n",
                name, c.frames, c.draw_us, c.draw_allocations, c.scale_us, c.scale_allocations);
  }

  export_request mp4;
  mp4.format = export_format::mp4;
  mp4.scale = 2;
  mp4.out = folder + "/morli-export-bench.mp4";
  const double mp4_load = load_average();
  const export_run v = run_export(*game, plain, mp4);
  const double length = game->play_time + end_hold_seconds;
  std::printf("  MP4 at scale 2 of the whole game (%.0f s with the hold): %.1f s, %.2f of its "
              "length (goal at most %.1f), %s; %.1f MB, %.1f MB a minute; load average %.1f "
              "before, %.1f after\n",
              length, v.seconds, v.seconds / length, mp4_goal_share,
              v.result.status == export_status::written ? "written" : v.result.message.c_str(),
              v.result.bytes / 1e6, v.result.bytes / 1e6 / (length / 60), mp4_load, load_average());
  const frame_costs c = measure_frames(*game, plain, 2);
  const double encoding = v.seconds - (c.draw_us + c.scale_us) * c.frames / 1e6;
  std::printf("  where its time goes: drawing %.1f s, scaling %.1f s, encoding and writing "
              "%.1f s (the rest)\n",
              c.draw_us * c.frames / 1e6, c.scale_us * c.frames / 1e6, encoding);

  export_request gif;
  gif.format = export_format::gif;
  gif.scale = 1;
  gif.from_micros = 60000000;
  gif.to_micros = gif.from_micros + static_cast<std::int64_t>(gif_seconds * 1e6);
  gif.out = folder + "/morli-export-bench.gif";
  const double gif_load = load_average();
  const export_run g = run_export(*game, plain, gif);
  std::printf("  GIF at scale 1 of 10 s: %.2f s (goal at most %.0f s), %s; %.2f MB; load average "
              "%.1f\n",
              g.seconds, gif_goal_seconds,
              g.result.status == export_status::written ? "written" : g.result.message.c_str(),
              g.result.bytes / 1e6, gif_load);
  std::remove(mp4.out.c_str());
  std::remove(gif.out.c_str());
  if (data) unload_datafile(data);
  return 0;
}
