// Recorded games: how fast a recording is checked (against real time, and per frame, for a
// five-minute game and for a long recording opened from its file), what recording costs a frame,
// and how large a long game's recording is. Runs without a display.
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
#include "game/recording_file.h"
#include "game/replay.h"
#include "harness/scripted_play.h"
#include "harness/soak.h"
#include "playfields/catalog.h"

namespace {

constexpr int frame_micros = 8333;        // 120 frames a second, the default cap
constexpr double game_seconds = 300;      // the five-minute game of the goal
constexpr double check_goal_seconds = 0.3;
constexpr double recording_goal_share = 0.01; // of a frame
constexpr double frame_goal_us = 1000;   // the frame goal of the speed table (morli_bench)
constexpr double long_game_minutes = 10;
constexpr std::uint32_t long_check_frames = 2000000; // 33 minutes at 1000 frames a second
constexpr double grown_length = 3; // then the player stops seeking and only keeps clear of the trail

double now_seconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// A Traditional game on the Sphere for up to `seconds`: the player seeks the piece until the
// worm is grown_length long, then only keeps clear of its trail. `jitter` microseconds of clock
// noise on every frame, as a real clock gives.
std::unique_ptr<wormgame> seeking_game(double seconds, int jitter) {
  auto g = make_game(game_type_traditional);
  scripted_play play(*g, *surface_with_key("sphere"), frame_micros / 1e6);
  play.new_game(2026);
  mt_generator noise(7);
  while (g->running && g->play_time < seconds) {
    soak_steer(play, g->worm, g->piece.pos, g->worm.trail_length < grown_length);
    if (jitter) play.set_frame_time((frame_micros + static_cast<int>(noise.next32() % (2 * jitter + 1)) - jitter) / 1e6);
    play.frame();
  }
  return g;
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
  const auto g = seeking_game(game_seconds, 0);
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
  const auto long_game = seeking_game(long_game_minutes * 60, 40);
  const std::size_t bytes = long_game->recording.file_bytes(outcome_of(*long_game)).size();
  std::printf("\nsize: %.1f minutes of play, %u frames: %zu bytes (%.1f KB, %.2f bytes a frame)%s\n",
              long_game->play_time / 60, long_game->recording.frame_count(), bytes, bytes / 1024.0,
              static_cast<double>(bytes) / long_game->recording.frame_count(),
              long_game->running ? "" : " (the worm crashed before ten minutes)");
  return 0;
}
