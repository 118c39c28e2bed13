// The ghost: a recorded game stepped by another game's play time stands, at every play time,
// exactly where its recording's game stood then, and stays as it ended once it is gone.
#include "game/ghost.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "common/golden_game.h"
#include "game/replay.h"
#include "game/wormgame.h"

namespace {

// The recording's own game after every frame, as the replay check plays it: when each frame
// ends (recorded microseconds from the start), and the whole state then.
struct recorded_state {
  std::int64_t ends_at = 0;
  std::uint64_t checksum = 0;
  int score = 0;
};

struct recorded_states {
  std::vector<recorded_state> after_frame;
  std::int64_t micros = 0;
};

void note_state(const game& g, void* context) {
  auto& s = *static_cast<recorded_states*>(context);
  s.micros = static_cast<std::int64_t>(g.play_time * 1e6 + 0.5);
  s.after_frame.push_back({s.micros, g.checksum(), g.score});
}

recorded_states states_of(const read_recording_result& r, playfield& surface) {
  recorded_states s;
  const replay_check c = check_recording(r.recording, surface, r.outcome, note_state, &s);
  EXPECT_TRUE(c.same) << replay_verdict(c);
  return s;
}

// The state the recording's game was in at `micros` of play: after the last frame that ended
// then or before; null before the first frame ends (the game as reset).
const recorded_state* state_at(const recorded_states& s, std::int64_t micros) {
  const recorded_state* at = nullptr;
  for (const recorded_state& f : s.after_frame)
    if (f.ends_at <= micros) at = &f;
  return at;
}

class ghost_test : public golden_crash_test {};

TEST_F(ghost_test, stands_where_its_recording_stood_at_every_play_time_of_the_game_beside_it) {
  const recorded_states recorded = states_of(file, *sphere);
  ASSERT_EQ(recorded.after_frame.size(), file.outcome.frames);
  // Games beside it at other frame rates than the ghost's 60 a second, steady or uneven, and
  // one whose frames end exactly where the ghost's do.
  const std::vector<std::vector<int>> paces = {
      {16667}, {8333}, {4000, 25000, 1000, 16667, 33333}, {100000}, {1, 16666, 9}};
  for (const std::vector<int>& pace : paces) {
    SCOPED_TRACE(pace.front());
    ghost g;
    ASSERT_TRUE(g.load(file.recording, *sphere, file.outcome, 42));
    const std::uint64_t reset = g.game().checksum();
    EXPECT_EQ(g.name().id, 42u);
    EXPECT_EQ(g.name().checksum, file.outcome.checksum);
    EXPECT_EQ(g.game().seed, file.recording.header().seed) << "the race starts from its seed";
    std::int64_t play = 0;
    for (std::size_t n = 0; !g.gone(); ++n) {
      play += pace[n % pace.size()];
      g.catch_up(play);
      const recorded_state* expected = state_at(recorded, play);
      ASSERT_EQ(g.game().checksum(), expected ? expected->checksum : reset)
          << "at " << play << " us of play";
      ASSERT_EQ(g.score(), expected ? expected->score : 0);
      ASSERT_LE(g.game().play_time * 1e6, play + 0.5) << "never ahead of the game beside it";
    }
    // Gone with its game over, as it ended; play going on beside it changes nothing.
    EXPECT_FALSE(g.game().running);
    EXPECT_EQ(g.game().checksum(), file.outcome.checksum);
    g.catch_up(play + 60000000);
    EXPECT_EQ(g.score(), file.outcome.score);
    EXPECT_EQ(g.game().checksum(), file.outcome.checksum);
  }
}

TEST_F(ghost_test, a_game_beside_it_that_starts_with_short_frames_sees_it_as_reset_first) {
  ghost g;
  ASSERT_TRUE(g.load(file.recording, *sphere, file.outcome, 7));
  const std::uint64_t reset = g.game().checksum();
  g.catch_up(16666); // a microsecond before its first frame ends
  EXPECT_EQ(g.game().checksum(), reset);
  EXPECT_EQ(g.game().play_time, 0);
  g.catch_up(16667);
  EXPECT_GT(g.game().play_time, 0);
  // Never back: an earlier time leaves it where it is.
  const std::uint64_t first = g.game().checksum();
  g.catch_up(0);
  EXPECT_EQ(g.game().checksum(), first);
}

// A recording of a game left unfinished (paused) runs out: the ghost is gone where its frames
// end, its score as it was; one whose frames part from its game is gone where they part.
TEST_F(ghost_test, is_gone_where_an_unfinished_recording_ends_or_where_it_parts_from_its_game) {
  const read_recording_result unfinished = golden_recording("traditional-klein");
  ASSERT_TRUE(unfinished.ok) << unfinished.reason;
  ASSERT_FALSE(unfinished.outcome.finished);
  playfield* klein = surface_with_key("klein");
  ASSERT_NE(klein, nullptr);
  ghost g;
  ASSERT_TRUE(g.load(unfinished.recording, *klein, unfinished.outcome, 1));
  g.catch_up(static_cast<std::int64_t>(unfinished.outcome.play_time * 1e6) - 20000);
  EXPECT_FALSE(g.gone());
  g.catch_up(static_cast<std::int64_t>(unfinished.outcome.play_time * 1e6) + 1);
  EXPECT_TRUE(g.gone());
  EXPECT_TRUE(g.game().running) << "its game never ended";
  EXPECT_EQ(g.score(), unfinished.outcome.score);

  ghost parted;
  ASSERT_TRUE(parted.load(with_check_changed(file.recording, 100, 0x5a), *sphere, file.outcome, 1));
  parted.catch_up(99 * 16667);
  EXPECT_FALSE(parted.gone());
  parted.catch_up(200 * 16667);
  EXPECT_TRUE(parted.gone());
  EXPECT_NEAR(parted.game().play_time, 100 * 0.016667, 1e-9) << "it stopped at the frame that parted";
}

TEST(ghost, an_empty_ghost_is_gone_with_no_score) {
  ghost g;
  EXPECT_FALSE(g.loaded());
  EXPECT_TRUE(g.gone());
  EXPECT_EQ(g.score(), 0);
  g.catch_up(1000000); // nothing to step
  EXPECT_TRUE(g.name().empty());
}

}  // namespace
