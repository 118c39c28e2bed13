// The frame clock: capped whole microseconds that add up, a restart, a fixed and the real clock.
#include "screens/frame_clock.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "screens/test_seams.h"

namespace {

std::vector<std::int64_t> scripted_counts;
std::size_t next_count = 0;
std::int64_t scripted_counter() {
  return next_count < scripted_counts.size() ? scripted_counts[next_count++] : scripted_counts.back();
}

class FrameClockTest : public ::testing::Test {
 protected:
  void TearDown() override { set_frame_clock(nullptr, 0); }
  static void script(std::vector<std::int64_t> counts, std::int64_t frequency) {
    scripted_counts = std::move(counts);
    next_count = 0;
    set_frame_clock(scripted_counter, frequency);
  }
};

TEST_F(FrameClockTest, TickReturnsSecondsSinceTheLastReadingCappedAtATenth) {
  // The last reading goes back in time: no time passes, and the clock counts on from there.
  script({0, 250, 1000, 1010, 1110, 1111, 1111, 1100, 1105}, 1000);
  timer_start();
  const double expected[] = {0.1, 0.1, 0.01, 0.1, 0.001, 0.0, 0.0, 0.005};
  for (double e : expected) EXPECT_DOUBLE_EQ(timer_tick(), e);
}

TEST_F(FrameClockTest, WholeMicrosecondsThatAddUpToTheTimeThatPassed) {
  // A 3 MHz counter: each reading 10 ticks (3.33 us) later. The fractions carry over.
  script({0, 10, 20, 30, 40, 50, 60}, 3000000);
  timer_start();
  const int expected[] = {3, 3, 4, 3, 3, 4};
  int sum = 0;
  for (int e : expected) {
    const int micros = timer_tick_micros();
    EXPECT_EQ(micros, e);
    sum += micros;
  }
  EXPECT_EQ(sum, 20); // 60 ticks at 3 MHz
  EXPECT_EQ(seconds_from_micros(16667), 0.016667);
}

TEST_F(FrameClockTest, StartForgetsTheTimeSinceTheLastTick) {
  script({0, 20, 5000, 5030}, 1000);
  timer_start();
  EXPECT_DOUBLE_EQ(timer_tick(), 0.02);
  timer_start(); // after a pause in the menu
  EXPECT_DOUBLE_EQ(timer_tick(), 0.03);
}

TEST_F(FrameClockTest, FixedFrameTime) {
  set_fixed_frame_time(0.02);
  timer_start();
  for (int i = 0; i < 5; ++i) EXPECT_NEAR(timer_tick(), 0.02, 1e-12);
  set_fixed_frame_time(0.25);
  timer_start();
  EXPECT_DOUBLE_EQ(timer_tick(), frame_time_cap);
}

TEST_F(FrameClockTest, RealClockAdvances) {
  set_frame_clock(nullptr, 0);
  timer_start();
  double dt = timer_tick();
  EXPECT_GE(dt, 0.0);
  EXPECT_LE(dt, frame_time_cap);
}

}  // namespace
