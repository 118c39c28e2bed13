// The rules by number: a recording plays by the rules it names, however new the build's are; one
// made by rules newer than the build's is refused, naming them. The test-only rules variant
// (a catch scores a point more) stands in for a rule changed in a later version.
#include "game/game_rules.h"

#include <memory>
#include <string>
#include <vector>

#include "common/recording_files.h"
#include "game/game_modes.h"
#include "game/recording_file.h"
#include "game/replay.h"
#include "game/test_seams.h"
#include "game_fixture.h"
#include "harness/scripted_play.h"
#include "harness/soak.h"
#include "playfields/catalog.h"
#include "support/version.h"

namespace {

// A Traditional game on the Sphere played by `rules`, seeking the piece for 20 s at 60 frames a
// second: it catches a few.
std::unique_ptr<wormgame> seeking_game_by(std::uint16_t rules) {
  std::unique_ptr<wormgame> g = make_game(game_type_traditional);
  g->rules = rules;
  scripted_play play(*g, *surface_with_key("sphere"), 1.0 / 60);
  play.new_game(31);
  for (int f = 0; f < 1200 && g->running; ++f) {
    soak_steer(play, g->worm, g->piece.pos);
    play.frame();
  }
  return g;
}

// The recording's file, its rules number set to `rules`: the same frames, played by other rules.
std::vector<std::uint8_t> renumbered(const std::vector<std::uint8_t>& file, std::uint16_t rules) {
  recording_parts p = parts_of(file);
  p.header.rules = rules;
  return file_of(p);
}

class game_rules_test : public game_test {
 protected:
  void SetUp() override {
    game_test::SetUp();
    catalog_init();
  }
  void TearDown() override {
    game_seams().test_rules = false;
    game_test::TearDown();
  }
  static replay_check checked(const std::vector<std::uint8_t>& file, std::string* reason = nullptr) {
    const opened_recording opened = open_recording(file.data(), file.size());
    if (reason) *reason = opened.reason;
    if (!opened.ok) return {};
    return check_recording(opened.recording, *opened.surface, opened.outcome);
  }
};

TEST_F(game_rules_test, a_recording_plays_by_the_rules_it_names) {
  EXPECT_EQ(rules_newest_known(), rules_newest);
  EXPECT_FALSE(rules_known(rules_test_variant));
  EXPECT_FALSE(rules_known(0));

  // A build one rules number on: new games are played by the changed rule.
  game_seams().test_rules = true;
  ASSERT_EQ(rules_newest_known(), rules_test_variant);
  const auto newer = seeking_game_by(rules_test_variant);
  const auto older = seeking_game_by(rules_newest);
  ASSERT_GT(older->score, 0) << "no catch: the rules never differed";
  const std::vector<std::uint8_t> new_file = newer->recording.file_bytes(outcome_of(*newer));
  const std::vector<std::uint8_t> old_file = older->recording.file_bytes(outcome_of(*older));
  EXPECT_NE(newer->score, older->score) << "the variant changes play";
  EXPECT_TRUE(checked(new_file).same);
  // The older rules stay behind their number: the older game plays as it was played.
  EXPECT_TRUE(checked(old_file).same);
  // ... and only behind it: the same frames by the newer rules part at the first catch.
  const replay_check by_newer = checked(renumbered(old_file, rules_test_variant));
  EXPECT_FALSE(by_newer.same);
  EXPECT_EQ(by_newer.difference, replay_difference::frame);
  // A recording of the first released version's golden games (format 1, no number: the first
  // rules), which catch pieces too, plays in the newer build.
  EXPECT_TRUE(checked(corpus_bytes("1.1.0", "traditional-sphere-crash")).same);

  // Rules newer than the build's, either build, are refused with a line naming them.
  std::string reason;
  const std::uint16_t newest_plus_one = rules_test_variant + 1;
  checked(renumbered(new_file, newest_plus_one), &reason);
  EXPECT_EQ(reason, "made by Morli " + std::string(game_version) + " with rules " +
                        std::to_string(newest_plus_one) + "; this is " + game_version +
                        ", which plays rules up to " + std::to_string(rules_test_variant));
  game_seams().test_rules = false;
  checked(new_file, &reason);
  EXPECT_EQ(reason, "made by Morli " + std::string(game_version) + " with rules " +
                        std::to_string(rules_test_variant) + "; this is " + game_version +
                        ", which plays rules up to " + std::to_string(rules_newest));
  // The header tells what the file is all the same.
  const read_recording_info_result info = read_recording_info(new_file.data(), new_file.size());
  ASSERT_TRUE(info.ok) << info.reason;
  EXPECT_EQ(info.info.header.rules, rules_test_variant);
}

}  // namespace
