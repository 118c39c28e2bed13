// The ghost in the picture: its worm in its own ramp with its head ringed, its sparks and its
// fading after its crash, nothing once its game is over; hidden or gone, only the race line
// stays; and the race line's words.
#include "view/ghost_picture.h"

#include <cmath>
#include <memory>

#include "game/game_fixture.h"
#include "game/game_modes.h"
#include "view/game_view.h"
#include "view/score_lines.h"

namespace {

struct ramp_count {
  int ghost = 0, worm = 0, other = 0;
  int brightest_ghost = 0;
};

ramp_count count_ramps(BITMAP* bmp, int y0 = 0, int y1 = -1) {
  ramp_count n;
  if (y1 < 0) y1 = bmp->h - 1;
  for (int y = y0; y <= y1; ++y)
    for (int x = 0; x < bmp->w; ++x) {
      const int c = getpixel(bmp, x, y);
      if (c == 0) continue;
      if (in_ghost_ramp(c)) {
        ++n.ghost;
        if (c > n.brightest_ghost) n.brightest_ghost = c;
      } else if (c >= 128 && c < 192) {
        ++n.worm;
      } else {
        ++n.other;
      }
    }
  return n;
}

// A player's game going straight on and a ghost's circling left, both on the plane from the
// origin, seen straight down (every point at the brightest shade) by a camera over the player.
class ghost_picture : public game_test {
 protected:
  void SetUp() override {
    game_test::SetUp();
    for (wormgame* g : {static_cast<wormgame*>(&player), static_cast<wormgame*>(&racer)}) {
      g->surface = &plane;
      g->reset(1);
    }
    steering_input left;
    left.left = true;
    for (int n = 0; n < 12; ++n) {
      player.step(100000, {});
      racer.step(100000, left);
    }
    l.camera_mode = camera_sliding;
    follow_game(*view, l, player, 0.1);
    lines.ghost.game = &racer;
  }
  ramp_count drawn_ghost(double play_time) {
    clear_to_color(screen_buffer, 0);
    ghost_draw(racer.worm, screen_buffer, view->camera, play_time, false);
    return count_ramps(screen_buffer);
  }
  ramp_count drawn_game(int y1 = -1) {
    draw_game(screen_buffer, l, *view, player, lines);
    return count_ramps(screen_buffer, 0, y1);
  }

  flat_plane plane;
  simplegame player, racer;
  look l;
  std::unique_ptr<view_state> view = std::make_unique<view_state>();
  score_lines lines;
};

TEST_F(ghost_picture, its_worm_is_drawn_in_its_own_ramp_and_its_head_ringed) {
  const ramp_count n = drawn_ghost(racer.play_time);
  EXPECT_GT(n.ghost, 40);
  EXPECT_EQ(n.worm + n.other, 0) << "nothing outside the ghost's ramp";
  EXPECT_EQ(n.brightest_ghost, ghost_ramp_last) << "the ring, facing the camera";
  // The ring: its colour round the head, at the ring's distance, and nowhere else.
  int hx = 0, hy = 0;
  ASSERT_GE(project_point(view->camera, 640, 480, racer.worm.pos, racer.worm.normal, hx, hy, false), 0);
  int on_ring = 0, elsewhere = 0;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      if (getpixel(screen_buffer, x, y) != ghost_ramp_last) continue;
      const double d = std::hypot(x - hx, y - hy);
      (d >= ghost_head_ring - 1 && d <= ghost_head_ring + 1 ? on_ring : elsewhere)++;
    }
  EXPECT_GE(on_ring, 16);
  EXPECT_EQ(elsewhere, 0);
  // The trail's stripes run up and down the ramp, well up it where they face the camera.
  int trail_brightest = 0, trail_darkest = 255;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x)
      if (std::hypot(x - hx, y - hy) > ghost_head_ring + 1)
        if (const int c = getpixel(screen_buffer, x, y)) {
          trail_brightest = std::max(trail_brightest, c);
          trail_darkest = std::min(trail_darkest, c);
        }
  EXPECT_GT(trail_brightest, ghost_ramp_first + 3 * ghost_ramp_size / 4);
  EXPECT_LT(trail_darkest, trail_brightest - 3);
}

TEST_F(ghost_picture, after_its_crash_it_bursts_in_its_ramp_and_fades_to_nothing_by_its_end) {
  const double crash = racer.play_time;
  worm_die(racer.worm, crash, racer.random);
  const ramp_count burst = drawn_ghost(crash);
  EXPECT_EQ(burst.worm + burst.other, 0);
  EXPECT_EQ(burst.brightest_ghost, ghost_ramp_last) << "the sparks at their brightest";
  const ramp_count half = drawn_ghost(crash + death_delay / 2);
  EXPECT_LT(half.brightest_ghost, ghost_ramp_last);
  EXPECT_GT(half.ghost, 0);
  EXPECT_LT(ghost_fade(racer.worm, crash + death_delay / 2), 0.51);
  EXPECT_EQ(ghost_fade(racer.worm, crash - 1), 1);
  EXPECT_EQ(drawn_ghost(crash + death_delay).ghost, 0) << "its game is over: nothing";
  EXPECT_EQ(drawn_ghost(crash + 5).ghost, 0);
}

TEST_F(ghost_picture, the_game_shows_it_beside_the_worm_and_hidden_or_gone_only_its_line) {
  const int above_the_lines = 480 - 30;
  const ramp_count shown = drawn_game(above_the_lines);
  EXPECT_GT(shown.ghost, 40);
  EXPECT_GT(shown.worm, 20) << "the player's worm too";
  const ramp_count line_only = count_ramps(screen_buffer, above_the_lines + 1);
  EXPECT_GT(line_only.ghost, 30) << "the race line, in the ghost's colour";

  for (bool hide : {true, false}) {
    lines.ghost.hidden = hide;
    lines.ghost.gone = !hide;
    EXPECT_EQ(drawn_game(above_the_lines).ghost, 0) << (hide ? "hidden" : "gone");
    EXPECT_EQ(count_ramps(screen_buffer, above_the_lines + 1).ghost, line_only.ghost)
        << "its line stays";
  }
  // In Blind, where the surface is not drawn, the ghost is, in its own ramp beside the worm.
  lines.ghost = {&racer};
  player.type = game_type_blind;
  const ramp_count blind = drawn_game(above_the_lines);
  player.type = game_type_traditional;
  EXPECT_EQ(blind.ghost, shown.ghost);
  EXPECT_EQ(blind.worm, shown.worm);

  lines.ghost = {};
  const ramp_count none = drawn_game();
  EXPECT_EQ(none.ghost, 0) << "no race: nothing of a ghost, no line";
  EXPECT_EQ(none.worm, shown.worm);
}

TEST(race_line, tells_the_ghosts_score_and_the_lead_or_the_gap) {
  const struct {
    int score, ghost;
    const char* text;
  } cases[] = {
      {1275, 1240, "Ghost: 1240 (+35)"}, {1200, 1240, "Ghost: 1240 (-40)"},
      {42, 42, "Ghost: 42 (0)"},         {0, 0, "Ghost: 0 (0)"},
      {2147483647, -2147483647 - 1, "Ghost: -2147483648 (+4294967295)"},
  };
  for (const auto& c : cases) {
    char text[64];
    race_line(c.score, c.ghost, text, sizeof text);
    EXPECT_STREQ(text, c.text);
  }
}

}  // namespace
