// A monitor mode's refresh rate from its timings, as RandR gives them.
#include <gtest/gtest.h>

#include "platform/refresh_rate.h"

namespace {

TEST(ModeRefresh, RatesOfCommonModes) {
  struct {
    unsigned long clock;
    unsigned h_total, v_total;
    bool doublescan, interlace;
    double hz;
  } cases[] = {
      {148500000, 2200, 1125, false, false, 60},      // 1920x1080
      {148351648, 2200, 1125, false, false, 59.94},   // the same at 1000/1001
      {594000000, 4400, 2250, false, false, 60},      // 3840x2160
      {297000000, 4400, 2250, false, false, 30},
      {241500000, 2720, 1481, false, false, 59.95},   // 2560x1440, reduced blanking
      {74250000, 2200, 1125, false, true, 60},        // 1080i: half the lines a refresh
      {12587500, 400, 525, true, false, 29.97},       // 320x240 double-scanned: each line twice
      {0, 2200, 1125, false, false, 0},               // Xvfb's mode: no clock
      {148500000, 0, 1125, false, false, 0},
      {148500000, 2200, 0, false, false, 0},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(mode_refresh_hz(c.clock, c.h_total, c.v_total, c.doublescan, c.interlace), c.hz,
                0.01)
        << c.clock << " Hz over " << c.h_total << "x" << c.v_total;
}

} // namespace
