// Drawing the worm: the striped trail, the sparks, and how their colour fades after a crash.
#include "view/worm_picture.h"

#include <memory>

#include "game/game_fixture.h"
#include "game/game_modes.h"
#include "geometry/camera.h"
#include "harness/scripted_play.h"
#include "view/view_state.h"

namespace {

class worm_picture : public game_test {
 protected:
  void SetUp() override {
    game_test::SetUp();
    g = make_game<simplegame>();
    play = std::make_unique<scripted_play>(*g, plane, 0.1); // 0.06 per step at the slow speed
    play->new_game();
    w = &g->worm;
  }
  void TearDown() override {
    play.reset();
    game_test::TearDown();
  }
  const camera_rig& camera() { return play->view().camera; }

  flat_plane plane;
  std::unique_ptr<simplegame> g;
  std::unique_ptr<scripted_play> play;
  worm* w = nullptr;
};

TEST_F(worm_picture, TrailIsDrawnStripedAndSparksInTheirColour) {
  settings->cameramode = 2; // straight down on the plane: every trail point gets shade 64
  for (int n = 0; n < 12; ++n) play->frame(); // 0.72 long, kept to 0.3
  ASSERT_NE(w->tail, 0);
  clear_to_color(screen_buffer, 0);
  worm_draw(*w, screen_buffer, camera(), g->play_time, false);
  bool seen[256] = {};
  int drawn = 0;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      const int c = getpixel(screen_buffer, x, y);
      if (!c) continue;
      ++drawn;
      seen[c] = true;
      // 128 + 64 * m / 63 with the stripe brightness m between 31 and 63.
      EXPECT_GE(c, 128 + 31);
      EXPECT_LE(c, 128 + 64);
    }
  int colours = 0;
  for (bool s : seen) colours += s;
  EXPECT_GT(drawn, 40);  // 0.3 units seen from 2 units away: 45 pixels
  EXPECT_GE(colours, 5); // the brightness runs up and down along the worm

  worm_die(*w, g->play_time, g->random);
  int hx = 0, hy = 0;
  ASSERT_GE(project_point(camera(), 640, 480, w->trail[w->head].pos, point3{}, hx, hy, false), 0);
  worm_draw(*w, screen_buffer, camera(), g->play_time, false);
  EXPECT_EQ(getpixel(screen_buffer, hx, hy), 128 + 63);
}

// 191 at the crash, one step of the pink ramp down per 1/63 s of the death delay; gone once the
// game is over, also when the last frame comes less than a colour step after the end (above 63
// frames a second): no dust is left in the ramp's dimmest colour.
TEST(spark_colour, fades_over_the_death_delay_and_is_gone_at_the_end) {
  auto w = std::make_unique<worm>();
  w->death_time = 5 + death_delay; // the crash at 5 s of play
  struct fade_case {
    double play_time;
    int colour;
  } cases[] = {{5, 128 + 63},    {5.5, 128 + 31}, {5.999, 128}, {6, 0},
               {6.001, 0},       {6.1, 0},        {7, 0}};
  for (const fade_case& c : cases) EXPECT_EQ(spark_colour(*w, c.play_time), c.colour) << c.play_time;
  int colour = spark_colour(*w, 5);
  for (double t = 5; t < 6.2; t += 0.01) {
    EXPECT_LE(spark_colour(*w, t), colour) << t;
    colour = spark_colour(*w, t);
  }
}

}  // namespace
