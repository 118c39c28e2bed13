// The replay player: a recorded game stepped at the pace it was played, faster, slower or paused,
// to the same end as the game itself, and never past the frames the recording counts.
#include "game/replay_player.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "common/golden_game.h"
#include "game/replay.h"
#include "game/game_fixture.h"
#include "playfields/catalog.h"

namespace {

using replay_player_test = golden_crash_test;

void note_frame(const wormgame&, void* context) { ++*static_cast<int*>(context); }

TEST_F(replay_player_test, plays_at_the_recorded_pace_to_the_games_own_end) {
  replay_player player;
  ASSERT_TRUE(player.load(file.recording, *sphere, file.outcome));
  EXPECT_EQ(player.frames(), file.outcome.frames);
  EXPECT_EQ(player.progress(), 0);
  EXPECT_FALSE(player.done());

  // A second of watching. The frames are 16667 microseconds long (1/60 s to the microsecond):
  // 59 fit in the second, and the 60th falls due 20 microseconds later.
  constexpr double frame_time = 0.016667;
  int seen = 0;
  EXPECT_EQ(player.advance(1.0, note_frame, &seen), 59);
  EXPECT_EQ(seen, 59);
  EXPECT_NEAR(player.game().play_time, 59 * frame_time, 1e-9);
  EXPECT_NEAR(player.progress(), 59.0 / file.outcome.frames, 1e-12);
  // The time left over counts: the next second plays 60.
  EXPECT_EQ(player.advance(1.0), 60);

  // Paused, time passes and nothing moves; twice the speed plays two seconds in one, half the
  // speed half a second.
  player.set_paused(true);
  EXPECT_EQ(player.advance(1.0), 0);
  player.set_paused(false);
  player.set_speed(2);
  EXPECT_EQ(player.advance(1.0), 120);
  player.set_speed(0.5);
  EXPECT_EQ(player.advance(1.0), 30);
  EXPECT_NEAR(player.game().play_time, 269 * frame_time, 1e-9);

  // To its end, in frames of the display's length: the game ends exactly as it was played.
  while (!player.done()) player.advance(1.0 / 75);
  EXPECT_EQ(player.frame(), file.outcome.frames);
  EXPECT_EQ(player.progress(), 1);
  EXPECT_EQ(player.game().score, file.outcome.score);
  EXPECT_EQ(player.game().checksum(), file.outcome.checksum);
  EXPECT_FALSE(player.game().running);
  EXPECT_EQ(player.advance(1.0), 0) << "nothing after the end";

  // Loaded again, the same game object starts afresh and ends the same.
  ASSERT_TRUE(player.load(file.recording, *sphere, file.outcome));
  EXPECT_EQ(player.frame(), 0u);
  player.set_speed(replay_fastest);
  while (!player.done()) player.advance(0.1);
  EXPECT_EQ(player.game().checksum(), file.outcome.checksum);
}

TEST_F(replay_player_test, goes_back_to_a_frame_it_kept_and_steps_on_from_there_the_same) {
  replay_player player;
  ASSERT_TRUE(player.load(file.recording, *sphere, file.outcome));
  player.set_speed(replay_fastest);
  std::vector<std::uint64_t> sums(1, player.game().checksum());
  std::vector<std::int64_t> times(1, 0);
  replay_point at_100, at_380; // alive; and dead, its sparks flying
  while (player.step()) {
    sums.push_back(player.game().checksum());
    times.push_back(player.micros());
    if (player.frame() == 100) player.save(at_100);
    if (player.frame() == 380) player.save(at_380);
  }
  ASSERT_EQ(player.frame(), file.outcome.frames);
  EXPECT_EQ(player.micros(), player.total_micros());
  EXPECT_EQ(player.differs_at(), 0u);

  for (const replay_point* p : {&at_380, &at_100, &at_380}) {
    player.restore(*p);
    EXPECT_FALSE(player.done());
    EXPECT_EQ(player.game().checksum(), sums[p->frame]);
    EXPECT_EQ(player.micros(), times[p->frame]);
    // Paced from there, as from the start: every frame as it was the first time.
    player.set_paused(false);
    while (!player.done()) {
      player.advance(0.05);
      EXPECT_EQ(player.game().checksum(), sums[player.frame()]) << player.frame();
    }
  }
  EXPECT_FALSE(player.step()) << "nothing after the end";
}

TEST_F(replay_player_test, stops_after_the_frame_whose_check_is_not_the_recorded_one) {
  // The same frames, the 50th's check changed: the game shown from there is not the one played.
  const game_recording changed = with_check_changed(file.recording, 50, 1);
  replay_player player;
  ASSERT_TRUE(player.load(changed, *sphere, file.outcome));
  player.set_speed(replay_fastest);
  while (!player.done()) player.advance(1.0);
  EXPECT_EQ(player.frame(), 50u);
  EXPECT_EQ(player.differs_at(), 50u);
  EXPECT_FALSE(player.step());
}

TEST_F(replay_player_test, speed_stays_within_its_bounds) {
  replay_player player;
  const double asked[] = {0, -1, 0.1, NAN, 0.25, 3, 16, 100};
  const double kept[] = {0.25, 0.25, 0.25, 0.25, 0.25, 3, 16, 16};
  for (std::size_t i = 0; i < std::size(asked); ++i) {
    player.set_speed(asked[i]);
    EXPECT_EQ(player.speed(), kept[i]) << asked[i];
  }
}

TEST_F(replay_player_test, stops_where_the_recording_says_the_game_ended) {
  // A header that counts fewer frames than the file holds: played no further than the count.
  game_recording shorter;
  shorter.adopt(file.recording.header(), file.recording.frame_bytes(), 100);
  replay_player player;
  ASSERT_TRUE(player.load(shorter, *sphere, file.outcome));
  player.set_speed(replay_fastest);
  while (!player.done()) player.advance(1.0);
  EXPECT_EQ(player.frame(), 100u);
  EXPECT_EQ(player.progress(), 1);
}

TEST_F(replay_player_test, frames_that_take_no_time_are_played_a_bounded_number_at_a_time) {
  std::unique_ptr<wormgame> instant = make_game(game_type_traditional);
  instant->surface = sphere;
  instant->reset(5);
  const std::uint32_t frames = 2 * replay_frames_per_advance + 10;
  for (std::uint32_t i = 0; i < frames; ++i) instant->step(0, steering_input{});
  replay_player player;
  ASSERT_TRUE(player.load(instant->recording, *sphere, outcome_of(*instant)));
  EXPECT_EQ(player.advance(0), replay_frames_per_advance);
  EXPECT_EQ(player.advance(0), replay_frames_per_advance);
  EXPECT_EQ(player.advance(0), 10);
  EXPECT_TRUE(player.done());

  game_recording unknown_type;
  recording_header h = file.recording.header();
  h.type = 7;
  unknown_type.begin(h);
  EXPECT_FALSE(player.load(unknown_type, *sphere, file.outcome));
  EXPECT_TRUE(player.loaded()) << "the player keeps what it had";
}

}  // namespace
