// Recorded games: how fast a recording is checked (against real time, and per frame, for a
// five-minute game and for a long recording opened from its file), what recording costs a frame,
// how large a long game's recording is, and watching it: the game's state and what keeping it
// costs, opening a ten-minute recording to watch it and seeking in it. Runs without a display.
//
// Usage: replay_bench [runs]   (every figure is the fastest of `runs` repeats, default 3)
#include <allegro.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "frame/static_init.h"
#include "game/game_modes.h"
#include "game/game_snapshot.h"
#include "game/replay_player.h"
#include "game/recording_file.h"
#include "game/replay.h"
#include "harness/scripted_play.h"
#include "harness/soak.h"
#include "playfields/catalog.h"
#include "screens/watched_replay.h"

namespace {

constexpr int frame_micros = 8333;        // 120 frames a second, the default cap
constexpr double game_seconds = 300;      // the five-minute game of the goal
constexpr double check_goal_seconds = 0.3;
constexpr double recording_goal_share = 0.01; // of a frame
constexpr double frame_goal_us = 1000;   // the frame goal of the speed table (morli_bench)
constexpr double long_game_minutes = 10;
constexpr std::uint32_t long_check_frames = 2000000; // 33 minutes at 1000 frames a second
constexpr double seek_goal_seconds = 0.25;
constexpr int seek_points = 200; // places of the ten-minute recording gone to, spread over it

double now_seconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// A Traditional game on the Sphere going straight on at `micros` a frame for `frames` frames, or
// until it ends: no steering, a short trail around a great circle, the cheapest frame to check.
std::unique_ptr<wormgame> straight_game(std::uint32_t frames, int micros) {
  auto g = make_game(game_type_traditional);
  g->surface = surface_with_key("sphere");
  g->reset(2027);
  const steering_input none;
  for (std::uint32_t f = 0; f < frames && g->running; ++f) g->step(micros, none);
  return g;
}

// Watching the ten-minute recording in a look: opening it (the pass that checks it and keeps
// states), then going to seek_points places spread over it in a shuffled order, and a frame
// back from each.
void bench_watching(const char* name, const look& l, const wormgame& recorded, int runs) {
  const recording_outcome outcome = outcome_of(recorded);
  double open_best = 1e9, seek_worst = 0, seek_sum = 0, back_worst = 0;
  std::size_t keyframes = 0, bytes = 0;
  std::uint32_t spacing = 0;
  bool same = false;
  for (int r = 0; r < runs; ++r) {
    replay_player player;
    player.load(recorded.recording, *recorded.surface, outcome);
    watched_replay watched(player, l);
    const double t0 = now_seconds();
    same = watched.open().same;
    open_best = std::min(open_best, now_seconds() - t0);
    keyframes = watched.keyframe_count();
    spacing = watched.keyframe_spacing();
    bytes = watched.keyframe_bytes();
    mt_generator order(11);
    for (int i = 0; i < seek_points; ++i) {
      const std::int64_t at =
          static_cast<std::int64_t>(order.uniform() * static_cast<double>(player.total_micros()));
      const double s0 = now_seconds();
      watched.seek_micros(at);
      const double s1 = now_seconds();
      watched.press(watch_key::step_back);
      const double s2 = now_seconds();
      seek_worst = std::max(seek_worst, s1 - s0);
      back_worst = std::max(back_worst, s2 - s1);
      if (r == 0) seek_sum += s1 - s0;
    }
  }
  std::printf("  %s: open %.3f s (%s), %zu states kept every %u frames, %.1f MB; a seek at most "
              "%.1f ms (on average %.1f ms), a frame back at most %.1f ms (goal under %.0f ms)\n",
              name, open_best, same ? "ok" : "differs", keyframes, spacing, bytes / 1048576.0,
              seek_worst * 1e3, seek_sum * 1e3 / seek_points, back_worst * 1e3,
              seek_goal_seconds * 1e3);
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
  run_static_initialisers();
  if (install_allegro(SYSTEM_NONE, &errno, std::atexit) != 0) {
    std::fprintf(stderr, "replay_bench: the library did not start\n");
    return 1;
  }
  std::printf("replay_bench: fastest of %d runs, frames of %d us (120 a second)\n", runs, frame_micros);

  // Checking: a five-minute game replayed by the step alone.
  const auto g = seeking_game(game_seconds, frame_micros, 0);
  const recording_outcome outcome = outcome_of(*g);
  double best = 1e9;
  replay_check check;
  for (int r = 0; r < runs; ++r) {
    const double t0 = now_seconds();
    check = check_recording(g->recording, *g->surface, outcome);
    best = std::min(best, now_seconds() - t0);
  }
  std::printf("\ncheck a recording: %u frames, %.1f s of play (%s, score %d, trail %.2f long), "
              "%s\n", outcome.frames, outcome.play_time, outcome.finished ? "over" : "still playing",
              outcome.score, g->worm.trail_length, replay_verdict(check).c_str());
  std::printf("  %.3f s (%.3f us a frame), %.0f times real time; a five-minute game: %.3f s "
              "(goal under %.1f s)\n",
              best, best * 1e6 / outcome.frames, outcome.play_time / best,
              best * game_seconds / outcome.play_time, check_goal_seconds);

  // A long recording, checked as `--check-replay` does: its file read back, then replayed.
  {
    const auto straight = straight_game(long_check_frames, 1000);
    const recording_outcome o = outcome_of(*straight);
    const std::vector<std::uint8_t> file = straight->recording.file_bytes(o);
    double open_best = 1e9, check_best = 1e9;
    replay_check long_check;
    for (int r = 0; r < runs; ++r) {
      const double t0 = now_seconds();
      const opened_recording opened = open_recording(file.data(), file.size());
      const double t1 = now_seconds();
      if (!opened.ok) {
        std::printf("\nlong recording: %s\n", opened.reason.c_str());
        break;
      }
      long_check = check_recording(opened.recording, *opened.surface, opened.outcome);
      open_best = std::min(open_best, t1 - t0);
      check_best = std::min(check_best, now_seconds() - t1);
    }
    std::printf("\nlong recording: %u frames of 1 ms (%s), %zu bytes, %s\n", o.frames,
                o.finished ? "over" : "still playing", file.size(), replay_verdict(long_check).c_str());
    std::printf("  open (checksum, parse, every frame read) %.3f s (%.1f ns a frame), check %.3f s "
                "(%.3f us a frame)\n",
                open_best, open_best * 1e9 / o.frames, check_best, check_best * 1e6 / o.frames);
    std::printf("  the longest recording (%u frames, 6 hours at %d a second): about %.0f s to "
                "check\n", recording_max_frames, recording_fastest_frame_rate,
                (open_best + check_best) / o.frames * recording_max_frames);
  }

  // Recording's cost: the check byte of the state and the frame added, for every frame of the
  // game above (the state is its last one: hashing it costs the same in any frame).
  double per_frame = 1e9;
  for (int r = 0; r < runs; ++r) {
    game_recording again;
    again.begin(g->recording.header());
    frame_reader frames(g->recording.frame_bytes());
    recorded_frame f;
    const double t0 = now_seconds();
    while (frames.next(f)) again.add_frame(f.micros, f.input, g->frame_check());
    per_frame = std::min(per_frame, (now_seconds() - t0) / outcome.frames);
  }
  std::printf("\nrecording a frame: %.3f us, %.3f%% of the %.0f us frame goal (goal under %.0f%%)\n",
              per_frame * 1e6, 100 * per_frame * 1e6 / frame_goal_us, frame_goal_us,
              100 * recording_goal_share);

  // Size: ten minutes at 120 frames a second with a real clock's jitter and a seeking player.
  const auto long_game = seeking_game(long_game_minutes * 60, frame_micros, 40);
  const std::size_t bytes = long_game->recording.file_bytes(outcome_of(*long_game)).size();
  std::printf("\nsize: %.1f minutes of play, %u frames: %zu bytes (%.1f KB, %.2f bytes a frame)%s\n",
              long_game->play_time / 60, long_game->recording.frame_count(), bytes, bytes / 1024.0,
              static_cast<double>(bytes) / long_game->recording.frame_count(),
              long_game->running ? "" : " (the worm crashed before ten minutes)");

  // Watching: the game's state as a value, what keeping it costs, then the ten-minute recording
  // opened and sought in, with no stars and with the most.
  {
    const wormgame& g10 = *long_game;
    const auto copy = std::make_unique<worm>();
    double whole_best = 1e9, save_best = 1e9, restore_best = 1e9;
    game_snapshot kept;
    const auto again = make_game(game_type_traditional);
    again->surface = g10.surface;
    for (int r = 0; r < runs; ++r) {
      const double t0 = now_seconds();
      *copy = g10.worm;
      const double t1 = now_seconds();
      save_game(g10, kept);
      const double t2 = now_seconds();
      restore_game(*again, kept);
      const double t3 = now_seconds();
      whole_best = std::min(whole_best, t1 - t0);
      save_best = std::min(save_best, t2 - t1);
      restore_best = std::min(restore_best, t3 - t2);
    }
    std::printf("\nwatching: a game's state is %zu bytes (the trail's ring %zu), copied whole in "
                "%.3f ms; kept without the trail's unused points (%d of them live, trail %.2f "
                "long) %zu bytes, kept in %.1f us, put back in %.1f us\n",
                sizeof(simplegame), sizeof g10.worm.trail, whole_best * 1e3,
                trail_point_count(g10.worm), g10.worm.trail_length, snapshot_bytes(kept),
                save_best * 1e6, restore_best * 1e6);
    std::printf("  replayed from the start to the end: %.3f s (as checking it above); a seek "
                "instead goes from the nearest state kept before it\n",
                best * g10.play_time / outcome.play_time);
    look plain;
    bench_watching("no stars", plain, g10, runs);
    look starry = plain;
    starry.stars = star_setting_max;
    starry.star_speed = star_setting_max;
    starry.inertia = inertia_silly;
    bench_watching("Silly stars at Silly speed, Silly inertia", starry, g10, runs);
  }
  return 0;
}
