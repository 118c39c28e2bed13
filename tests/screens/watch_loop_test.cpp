// What the watcher reads under a watched game: the progress bar's fill and the speed.
#include "screens/watch_loop.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/replay_player.h"

namespace {

TEST(replay_watch, the_bar_fills_with_the_progress_and_stays_within_its_width) {
  struct fill_case {
    double progress;
    int filled;
  };
  const fill_case cases[] = {{0, 0}, {-0.5, 0}, {NAN, 0}, {0.001, 0}, {0.5, 100}, {0.996, 199},
                             {1, 200}, {3, 200}};
  for (const fill_case& c : cases) EXPECT_EQ(progress_fill(200, c.progress), c.filled) << c.progress;
}

TEST(replay_watch, every_speed_the_player_can_choose_has_its_own_text) {
  const std::string expected[] = {"1/4x", "1/2x", "", "2x", "4x", "8x", "16x"};
  int i = 0;
  for (double speed = replay_slowest; speed <= replay_fastest; speed *= 2)
    EXPECT_EQ(speed_text(speed), expected[i++]) << speed;
  EXPECT_EQ(i, 7);
}

}  // namespace
