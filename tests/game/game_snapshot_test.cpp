// A worm game's snapshot: put back into another game object of its type, the step goes on from
// it exactly as the game it was taken from went on, alive or dead, Hunt's prey bouncing off its
// own worm's trail.
#include "game/game_snapshot.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "common/golden_game.h"
#include "game/game_fixture.h"
#include "game/game_modes.h"
#include "playfields/catalog.h"

namespace {

class game_snapshot_test : public game_test {
 protected:
  void SetUp() override {
    game_test::SetUp();
    catalog_init();
  }
};

// The frames of a golden game's recording, in order.
std::vector<recorded_frame> frames_of(const char* name) {
  const read_recording_result r = golden_recording(name);
  EXPECT_TRUE(r.ok) << r.reason;
  std::vector<recorded_frame> frames;
  frame_reader reader(r.recording.frame_bytes());
  for (recorded_frame f; reader.next(f);) frames.push_back(f);
  return frames;
}

TEST_F(game_snapshot_test, a_game_put_back_steps_on_as_the_game_it_was_taken_from) {
  struct snapshot_case {
    const char* game;
    std::uint32_t taken_at; // frames played when the snapshot is taken
  };
  const snapshot_case cases[] = {
      {"hunt-peanut-catch", 0},          // a new game
      {"hunt-peanut-catch", 100},        // the prey running, bouncing off the trail
      {"traditional-sphere-crash", 200}, // alive, grown
      {"traditional-sphere-crash", 380}, // dead: the sparks fly
  };
  for (const snapshot_case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.game << " at frame " << c.taken_at);
    const std::vector<recorded_frame> frames = frames_of(c.game);
    ASSERT_LT(c.taken_at, frames.size());
    std::unique_ptr<wormgame> played = golden_game(c.game, c.taken_at);
    game_snapshot s;
    save_game(*played, s);
    EXPECT_EQ(s.trail.size(), static_cast<std::size_t>(trail_point_count(played->worm)));
    EXPECT_EQ(s.sparks.empty(), played->worm.death_time == 0) << "sparks kept only once dead";

    // Another object of the game's type (its seed, rules and surface are the game's, as a
    // snapshot keeps none of them), its trail ring full of points it went on to alone.
    std::unique_ptr<wormgame> other = make_game(played->type);
    other->surface = played->surface;
    other->rules = played->rules;
    other->reset(played->seed);
    steering_input left;
    left.left = true;
    for (int n = 0; n < 500; ++n) other->update(0.016667, left);
    ASSERT_NE(other->checksum(), played->checksum());
    restore_game(*other, s);
    EXPECT_EQ(other->checksum(), played->checksum());
    if (other->type == game_type_hunt) EXPECT_EQ(other->piece.owner, &other->worm);

    for (std::size_t n = c.taken_at; n < frames.size(); ++n) {
      played->update(seconds_from_micros(frames[n].micros), frames[n].input);
      other->update(seconds_from_micros(frames[n].micros), frames[n].input);
      ASSERT_EQ(other->checksum(), played->checksum()) << "frame " << n + 1;
    }
    EXPECT_LE(snapshot_bytes(s), sizeof s + 65536u * sizeof(trail_point) / 8)
        << "a short worm's snapshot is small";
  }
}

}  // namespace
