// The scripted driver steps a game with its own frame time and scripted keys, records it as the
// frame loop does, and hands the real keys back when it is done.
#include "harness/scripted_play.h"

#include "game/game_modes.h"
#include "game/game_fixture.h"
#include "platform/input_frame.h"

class scripted_driver : public game_test {};

bool key_down(int code) { return next_input_frame().key_down(code); } // as the frames read it

TEST_F(scripted_driver, FixedFramesAndKeysOnlyWhileItLives) {
  flat_plane plane;
  auto g = make_game<simplegame>();
  {
    scripted_play play(*g, plane, 0.02);
    EXPECT_EQ(g->surface, &plane);
    play.new_game();
    EXPECT_TRUE(g->running);
    EXPECT_FALSE(key_down(KEY_LEFT));
    play.hold(KEY_LEFT);
    EXPECT_TRUE(key_down(KEY_LEFT));
    EXPECT_EQ(play.play(10), 10);
    EXPECT_EQ(play.frames(), 10);
    EXPECT_NEAR(g->play_time, 0.2, 1e-9);
    EXPECT_EQ(g->frame_time, 0.02);
    EXPECT_EQ(g->recording.frame_count(), 10u) << "every frame recorded, as in play";
    play.hold(KEY_LEFT, false);
    EXPECT_FALSE(key_down(KEY_LEFT));
    play.hold(-1);          // codes outside the game's numbering are ignored
    play.hold(KEY41_MAX);
    play.hold(KEY_LEFT);
  }
  EXPECT_FALSE(key_down(KEY_LEFT)); // the library's own (empty) key state again
}

TEST_F(scripted_driver, PlayStopsWhenTheGameEnds) {
  flat_plane plane;
  auto g = make_game<simplegame>();
  scripted_play play(*g, plane, 0.05);
  play.new_game();
  g->worm.trail_length = 3;
  play.hold(KEY_LEFT);
  play.hold(KEY_DOWN);
  const int ran = play.play(5000);
  EXPECT_LT(ran, 5000);
  EXPECT_FALSE(g->running);
  EXPECT_EQ(play.play(100), 0); // nothing more to play
}
