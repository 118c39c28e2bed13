// Session walks through the real main menu: a fixed set of seeds, and the shortened walks of
// faults found so far, each replayed as it was found.
#include <gtest/gtest.h>

#include <vector>

#include "frame/session_walk.h"

namespace {

constexpr int ci_seed_count = 8; // about a minute of walks in all

class session_walks : public ::testing::TestWithParam<int> {
 protected:
  static void SetUpTestSuite() { prepare_walks("morli.dat"); }
};

TEST_P(session_walks, keep_the_screens_and_morli_cfg_as_the_player_left_them) {
  const walk_options options;
  const walk_result r = record_walk(static_cast<std::uint64_t>(GetParam()), options);
  if (!r.ok) {
    const std::vector<walk_action> shortest = shrink_walk(r.actions, r.fault, options);
    const walk_result again = replay_walk(shortest, options);
    FAIL() << "seed " << GetParam() << ": " << r.fault << "\nafter " << r.actions.size()
           << " actions; shortened to " << shortest.size() << ", which fails with: "
           << again.fault << "\n" << describe(shortest);
  }
  EXPECT_GE(r.steps, options.actions) << "every action chosen was carried out";
  EXPECT_GT(r.games, 0);
}

INSTANTIATE_TEST_SUITE_P(ci_seeds, session_walks, ::testing::Range(1, 1 + ci_seed_count));

}  // namespace
