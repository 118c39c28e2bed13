// The frame cap in play: sleeps through the clock seam, none when uncapped, and the same game
// speed at any rate, since frame times come from the clock.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "game/game_fixture.h"
#include "game/game_modes.h"
#include "platform/keys.h"
#include "platform/test_seams.h"
#include "screens/frame_clock.h"
#include "screens/play_loop.h"
#include "screens/test_seams.h"
#include "view/view_state.h"

namespace {

// A counter in nanoseconds that moves only when read (1 us per reading, as reading a real
// clock costs a little), when a frame "works" and when the game sleeps.
constexpr std::int64_t ns_per_second = 1000000000;
std::int64_t fake_now = 0;
std::int64_t fake_counter() { return fake_now += 1000; }
std::vector<std::int64_t> sleeps;
void fake_sleep(std::int64_t ns) {
  sleeps.push_back(ns);
  fake_now += ns;
}

// A mode whose worm stands still on the plane, that does `work_ns` of work per frame (or what
// work_of says for the frames so far) and ends after `end_after` frames.
class working_game : public simplegame {
 public:
  std::int64_t work_ns = 0;
  std::int64_t (*work_of)(std::size_t frames) = nullptr;
  int end_after = 0;
  std::vector<double> frame_times;
  void update(double dt, const steering_input& in) override {
    game::update(dt, in);
    frame_times.push_back(frame_time);
    fake_now += work_of ? work_of(frame_times.size()) : work_ns;
    if (static_cast<int>(frame_times.size()) >= end_after) running = false;
  }
};

class FramePacing : public game_test {
 protected:
  void SetUp() override {
    game_test::SetUp();
    display = create_bitmap(640, 480);
    screens_seams().display = display;
    platform_seams().key_state = [](int) { return false; };
    fake_now = 0;
    sleeps.clear();
    set_frame_clock(fake_counter, ns_per_second);
    screens_seams().frame_sleep = fake_sleep;
  }
  void TearDown() override {
    screens_seams().frame_sleep = nullptr;
    set_frame_clock(nullptr, 0);
    platform_seams().key_state = nullptr;
    screens_seams().display = nullptr;
    destroy_bitmap(display);
    settings->maxfps = 120;
    game_test::TearDown();
  }
  // A working game on the plane, reset, to be played until it ends after `frames` frames.
  std::unique_ptr<working_game> new_game(int frames) {
    auto g = make_game<working_game>();
    g->surface = &plane;
    g->reset(1);
    g->end_after = frames;
    return g;
  }
  // A game of `work_ns` of work a frame played at `maxfps` for `frames` frames, the sleeps counted.
  std::unique_ptr<working_game> played(int maxfps, std::int64_t work_ns, int frames) {
    settings->maxfps = maxfps;
    sleeps.clear();
    auto g = new_game(frames);
    g->work_ns = work_ns;
    play_game(*g, *view);
    return g;
  }

  BITMAP* display = nullptr;
  flat_plane plane;
  std::unique_ptr<view_state> view = std::make_unique<view_state>();
};

TEST_F(FramePacing, SleepsFillEachFrameUpToTheCap) {
  struct {
    int maxfps;
    std::int64_t work_ns;
  } cases[] = {{60, 3000000}, {120, 1000000}, {144, 5000000}, {1000, 100000}};
  for (const auto& c : cases) {
    const auto owned = played(c.maxfps, c.work_ns, 50);
    const working_game& g = *owned;
    const double period = 1.0 / c.maxfps;
    // Every frame but the first (which starts at the mark) lasts one period, to a few readings.
    for (std::size_t i = 1; i < g.frame_times.size(); ++i)
      ASSERT_NEAR(g.frame_times[i], period, 20e-6) << c.maxfps << " fps, frame " << i;
    // One sleep per frame (the last one too, before the game ends), each the
    // frame's rest less the 0.2 ms waited out on the counter.
    ASSERT_EQ(sleeps.size(), 50u) << c.maxfps << " fps";
    for (std::int64_t ns : sleeps)
      EXPECT_NEAR(ns * 1e-9, period - c.work_ns * 1e-9 - 0.0002, 20e-6) << c.maxfps << " fps";
  }
}

TEST_F(FramePacing, NoSleepWhenUncappedOrLate) {
  struct {
    int maxfps;
    std::int64_t work_ns;
  } cases[] = {{0, 3000000}, {0, 0}, {60, 25000000}, {1000, 2000000}};
  for (const auto& c : cases) {
    const auto owned = played(c.maxfps, c.work_ns, 20);
    const working_game& g = *owned;
    EXPECT_TRUE(sleeps.empty()) << c.maxfps << " fps, " << c.work_ns << " ns of work";
    // Frames as long as their work: nothing was waited out on the counter either.
    for (std::size_t i = 1; i < g.frame_times.size(); ++i)
      ASSERT_NEAR(g.frame_times[i], c.work_ns * 1e-9, 20e-6) << c.maxfps << " fps, frame " << i;
  }
}

TEST_F(FramePacing, AFrameLateByOnceIsNotMadeUpByTheNext) {
  // A 30 ms hitch at 100 fps: the next frame gets its full 10 ms, not a short catch-up.
  settings->maxfps = 100;
  auto owned = new_game(10);
  working_game& g = *owned;
  g.work_of = [](std::size_t frames) -> std::int64_t { return frames == 5 ? 30000000 : 1000000; };
  play_game(g, *view);
  ASSERT_EQ(g.frame_times.size(), 10u);
  EXPECT_NEAR(g.frame_times[5], 0.030, 50e-6);
  for (std::size_t i : {6u, 7u, 8u, 9u}) EXPECT_NEAR(g.frame_times[i], 0.010, 20e-6) << i;
}

class PacedSpeed : public game_test {
 protected:
  flat_plane plane;
};

// The worm's head after `seconds` of play at `maxfps`, each frame working 1 ms: the clock and
// the pacing of the frame loop around the game's step.
double distance_travelled(flat_plane& plane, int maxfps, double seconds) {
  auto g = make_game<simplegame>();
  g->surface = &plane;
  g->reset(1);
  fake_now = 0;
  set_frame_clock(fake_counter, ns_per_second);
  screens_seams().frame_sleep = fake_sleep;
  timer_start();
  while (g->play_time < seconds) {
    g->piece.pos = {50, 50, 0}; // never caught: the worm keeps its speed and length
    g->step(timer_tick_micros(), steering_input{});
    fake_now += 1000000;
    pace_frame(maxfps);
  }
  screens_seams().frame_sleep = nullptr;
  const double overshoot = g->play_time - seconds; // at most one frame past the mark
  const point3 head = g->worm.pos;
  return std::sqrt(head.x * head.x + head.y * head.y) - overshoot * worm_slow_speed;
}

TEST_F(PacedSpeed, SameDistanceAtSixtyAndAThousandFramesPerSecond) {
  const double at_60 = distance_travelled(plane, 60, 2.0);
  const double at_1000 = distance_travelled(plane, 1000, 2.0);
  EXPECT_NEAR(at_60, 2.0 * worm_slow_speed, 1e-3);
  EXPECT_NEAR(at_1000, at_60, 1e-3);
}

}  // namespace
