// The golden games: short recorded games kept in tests/game/golden/, replayed by the step alone.
// Any change to a rule of the game changes how one of them ends; re-record them with
// scripts/golden --update only when the rule changed on purpose, and look at what changed.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game/game_modes.h"
#include "game/replay.h"
#include "game/game_fixture.h"
#include "playfields/catalog.h"
#include "support/version.h"

namespace {

struct golden_case {
  const char* name;
  const char* surface;
  int type;
  bool caught;   // a piece was caught
  bool crashed;  // the worm ran into its trail and the game is over
  bool edge;     // the worm reached the edge of the strip (its v parameter held at 0 or 1)
};
const golden_case goldens[] = {
    {"traditional-sphere-crash", "sphere", game_type_traditional, true, true, false},
    {"hunt-peanut-catch", "peanut", game_type_hunt, true, false, false},
    {"blind-fortress", "fortress", game_type_blind, true, false, false},
    {"traditional-klein", "klein", game_type_traditional, true, false, false},
    {"hunt-thicktorus", "thicktorus", game_type_hunt, true, false, false},
    {"traditional-moebius-edge", "moebius", game_type_traditional, true, false, true},
    {"traditional-sphere-outlives", "sphere", game_type_traditional, true, true, false},
};

struct watched {
  bool edge = false;
  bool died = false;
};

void watch(const game& g, void* context) {
  auto& w = *static_cast<watched*>(context);
  const worm& worm = static_cast<const wormgame&>(g).worm;
  if (worm.params.y == 0 || worm.params.y == 1) w.edge = true;
  if (worm.death_time != 0) w.died = true;
}

class golden_games : public game_test {
 protected:
  void SetUp() override {
    game_test::SetUp();
    catalog_init();
  }
};

TEST_F(golden_games, EachReplaysToItsRecordedScoreFramesAndChecksum) {
  for (const golden_case& c : goldens) {
    SCOPED_TRACE(c.name);
    const std::string path = std::string(MORLI_GOLDEN_DIR) + "/" + c.name + ".replay";
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << "missing " << path;
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                          std::istreambuf_iterator<char>()};
    EXPECT_LT(bytes.size(), 4096u) << "kept small";
    const read_recording_result r = read_recording(bytes.data(), bytes.size());
    ASSERT_TRUE(r.ok) << r.reason;
    EXPECT_EQ(r.recording.header().surface, c.surface);
    EXPECT_EQ(r.recording.header().type, c.type);
    playfield* s = surface_with_key(c.surface);
    ASSERT_NE(s, nullptr);

    watched seen;
    const replay_check check = check_recording(r.recording, *s, r.outcome, watch, &seen);
    EXPECT_TRUE(check.same) << replay_verdict(check) << ": a rule of the game has changed";
    EXPECT_EQ(check.frames, r.outcome.frames);
    EXPECT_EQ(check.score, r.outcome.score);
    EXPECT_EQ(check.play_time, r.outcome.play_time);
    EXPECT_EQ(check.checksum, r.outcome.checksum);
    // And it still shows what it is kept for.
    EXPECT_EQ(check.score > 0, c.caught);
    EXPECT_EQ(check.finished && seen.died, c.crashed);
    if (c.edge) {
      EXPECT_TRUE(seen.edge) << "the worm never reached the edge";
    }
  }
}

}  // namespace
