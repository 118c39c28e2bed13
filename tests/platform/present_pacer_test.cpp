// Which steps reach the screen: one per refresh, the newest before it, whatever the step rate.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/present_pacer.h"

namespace {

constexpr std::int64_t second_ns = 1000000000;

// Step times at `steps_per_second` from t = 1 s for `seconds`, each moved by up to
// `jitter_ns` either way (a fixed pseudo-random sequence).
std::vector<std::int64_t> step_times(double steps_per_second, double seconds,
                                     std::int64_t jitter_ns = 0) {
  std::vector<std::int64_t> times;
  std::uint32_t noise = 12345;
  const int count = static_cast<int>(steps_per_second * seconds);
  for (int i = 0; i < count; ++i) {
    noise = noise * 1664525u + 1013904223u;
    const std::int64_t wobble =
        jitter_ns ? static_cast<std::int64_t>(noise >> 8) % (2 * jitter_ns + 1) - jitter_ns : 0;
    times.push_back(second_ns + static_cast<std::int64_t>(i * 1e9 / steps_per_second) + wobble);
  }
  return times;
}

std::vector<bool> shown(present_pacer& pacer, const std::vector<std::int64_t>& times) {
  std::vector<bool> out;
  for (std::int64_t t : times) out.push_back(pacer.shows(t));
  return out;
}

TEST(PresentPacer, At60HzEverySecondOf120StepsIsShownTheNewest) {
  for (std::int64_t jitter : {0, 300000}) {
    present_pacer pacer(refresh_period_ns(60));
    const std::vector<bool> s = shown(pacer, step_times(120, 2, jitter));
    ASSERT_TRUE(s[0]) << "the first step is shown at once";
    // Steps 1 and 2 fall before the first refresh after step 0, steps 3 and 4 before the next:
    // the later of each pair is shown.
    for (std::size_t i = 1; i < s.size(); ++i)
      EXPECT_EQ(s[i], i % 2 == 1) << "step " << i << ", jitter " << jitter << " ns";
  }
}

TEST(PresentPacer, ShowsOnePerRefreshOrEveryStepWhenSlower) {
  struct {
    double refresh_hz, steps_per_second;
    int shown_per_second;
  } cases[] = {
      {60, 1000, 60},  // no frame-rate cap
      {60, 100, 60},   // steps and refreshes out of step
      {60, 60, 60},    {60, 30, 30}, {144, 120, 120}, {120, 120, 120},
      {75, 120, 75},   {59.94, 120, 60},
  };
  for (const auto& c : cases) {
    present_pacer pacer(refresh_period_ns(c.refresh_hz));
    const std::vector<std::int64_t> times = step_times(c.steps_per_second, 3);
    const std::vector<bool> s = shown(pacer, times);
    const std::int64_t refresh = refresh_period_ns(c.refresh_hz);
    const std::int64_t step = static_cast<std::int64_t>(1e9 / c.steps_per_second);
    int in_last_second = 0;
    std::int64_t previous = -1;
    for (std::size_t i = 0; i < s.size(); ++i) {
      if (!s[i]) continue;
      if (times[i] >= times.back() - second_ns) ++in_last_second;
      // Never two within a refresh, bar the slack and the steps' rounding.
      if (previous >= 0) {
        EXPECT_GT(times[i] - previous, refresh - step - step / 4 - 2);
      }
      previous = times[i];
    }
    EXPECT_NEAR(in_last_second, c.shown_per_second, 1)
        << c.refresh_hz << " Hz, " << c.steps_per_second << " steps a second";
  }
}

TEST(PresentPacer, TheShownStepIsTheLastBeforeItsRefresh) {
  // 1000 steps a second at 60 Hz: 16 or 17 steps per refresh (the refreshes run from the first
  // step), and the one shown is the newest, give or take the quarter step of slack.
  const std::int64_t refresh = refresh_period_ns(60), step = 1000000;
  present_pacer pacer(refresh);
  const std::vector<std::int64_t> times = step_times(1000, 2);
  const std::vector<bool> s = shown(pacer, times);
  int total = 0;
  for (bool b : s) total += b;
  int refreshes = 0;
  for (std::int64_t b = times[0] + refresh; b <= times.back() + step + step / 4; b += refresh, ++refreshes) {
    int newest = 0;
    for (std::size_t i = 0; i < s.size(); ++i)
      if (s[i] && times[i] < b && times[i] >= b - step - step / 4) ++newest;
    EXPECT_EQ(newest, 1) << "the refresh at " << b - times[0] << " ns";
  }
  EXPECT_EQ(total, refreshes + 1) << "one for each refresh and the first step";
}

TEST(PresentPacer, AStepAfterAHitchIsShownAndTheRhythmGoesOn) {
  present_pacer pacer(refresh_period_ns(60));
  std::vector<std::int64_t> times = step_times(120, 1);
  const std::int64_t hitch = 80000000; // a step that took 80 ms
  std::vector<std::int64_t> after = step_times(120, 1);
  for (std::int64_t& t : after) t += times.back() + hitch;
  shown(pacer, times);
  const std::vector<bool> later = shown(pacer, after);
  EXPECT_TRUE(later[0]) << "the refreshes it missed are not waited for";
  int count = 0;
  for (bool b : later) count += b;
  EXPECT_NEAR(count, 60, 1);
}

TEST(PresentPacer, ANewRefreshRateStartsAfresh) {
  present_pacer pacer(refresh_period_ns(60));
  EXPECT_TRUE(pacer.shows(0));
  EXPECT_FALSE(pacer.shows(1000000));
  pacer.set_refresh(refresh_period_ns(144));
  EXPECT_TRUE(pacer.shows(2000000));
}

TEST(RefreshPeriod, UnknownOrImplausibleRatesCountAs60Hz) {
  struct {
    double hz;
    std::int64_t ns;
  } cases[] = {
      {60, 16666667}, {59.94, 16683350}, {144, 6944444}, {240, 4166667}, {20, 50000000},
      {0, 16666667},  {-60, 16666667},   {std::nan(""), 16666667},   {19, 16666667}, {5000, 16666667},
  };
  for (const auto& c : cases) EXPECT_EQ(refresh_period_ns(c.hz), c.ns) << c.hz << " Hz";
}

} // namespace
