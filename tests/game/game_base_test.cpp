// The game base: a new game and the base step.
#include <gtest/gtest.h>

#include "game/game.h"

namespace {

TEST(GameBase, ResetAndTheBaseStep) {
  game plain;
  EXPECT_FALSE(plain.running);
  // Values other than zero, so the zeros below can only come from reset.
  plain.score = 77;
  plain.play_time = 12.5;
  plain.reset(42);
  EXPECT_EQ(plain.score, 0);
  EXPECT_EQ(plain.play_time, 0);
  EXPECT_TRUE(plain.running);
  EXPECT_EQ(plain.seed, 42u);
  EXPECT_EQ(plain.random, mt_generator(42)) << "the game's numbers start from its seed";
  EXPECT_EQ(plain.recording.frame_count(), 0u);

  // The step is given in microseconds: 20000 becomes 0.02 seconds, added to a play_time of 0.
  plain.step(20000, steering_input{});
  EXPECT_EQ(plain.frame_time, 0.02);
  EXPECT_EQ(plain.play_time, 0.02);
  EXPECT_EQ(plain.recording.frame_count(), 1u);
}

}  // namespace
