// Session walks through the real main menu: a fixed set of seeds, and the shortened walks of
// faults found so far, each replayed as it was found.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "harness/session_walk.h"

namespace {

constexpr int ci_seed_count = 8; // some 10-25 s of walks in all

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

// Walks that once failed, shortened; each action as describe() prints it: {kind, a, b, name}.
struct found_walk {
  const char* what;
  std::vector<walk_action> actions;
};

const found_walk found_walks[] = {
    // Seed 2: options changed after a game were lost when the program quit (the first game
    // had made a second settings object, which wrote its old copy back at exit).
    {"options_after_a_game_survive_quitting",
     {{0, 0, 0, ""},      // new game: Sphere, Traditional
      {9, 0, 0, ""},      // pause (Escape)
      {3, 0, 0, ""},      // options
      {17, 8, -1, "trackingangle"}}},  // 1 step left; then "Done" and "Quit"
    // Seed 1015: a name typed with a leading space was shown with it, but "morli.cfg" cannot
    // keep it, so the table read back differed from the one shown (and a merge of the own
    // file would have added the entry twice).
    {"a_name_is_stored_as_the_table_shows_it",
     {{0, 15, 1, ""},             // new game: Spike Ball, Hunt
      {8, 2, 0, ""},              // feed 2 pieces
      {10, 0, 0, ""},             // the worm dies
      {11, 0, 0, "   "},          // spaces only: no name, the entry opens again
      {11, 0, 1, " PLuhOtl"}}},   // type the name " PLuhOtl" and Escape
    // Seed 1030: the same with an '=' at the start of a name.
    {"a_name_keeps_no_equals_sign_at_its_start",
     {{0, 20, 1, ""},             // new game: Trefoil knot, Hunt
      {8, 2, 0, ""},              // feed 2 pieces
      {10, 0, 0, ""},             // the worm dies
      {11, 0, 1, "=HIwHmxExon#"}}}, // type the name "=HIwHmxExon#" and Escape
    // Seed 5019: a modifier bound in the options never reached the key line: the walker let go
    // of every key outside play before the dialog saw it go down, so the next key pressed (Down,
    // on the way to "Done") was bound instead.
    {"a_modifier_binds_as_pressed",
     {{3, 0, 0, ""},                  // options
      {18, 3, 103, "key_down"}}},     // bind "Fast turn:" to Left Shift
};

void PrintTo(const found_walk& w, std::ostream* out) { *out << w.what; }

class found_walks_replayed : public ::testing::TestWithParam<found_walk> {
 protected:
  static void SetUpTestSuite() { prepare_walks("morli.dat"); }
};

TEST_P(found_walks_replayed, pass_now) {
  const walk_result r = replay_walk(GetParam().actions, walk_options());
  EXPECT_TRUE(r.ok) << r.fault << "\n" << describe(r.actions);
  EXPECT_GE(r.steps, static_cast<long long>(GetParam().actions.size()));
}

INSTANTIATE_TEST_SUITE_P(found, found_walks_replayed, ::testing::ValuesIn(found_walks),
                         [](const ::testing::TestParamInfo<found_walk>& info) {
                           return std::string(info.param.what);
                         });

}  // namespace
