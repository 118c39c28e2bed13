// The modes: catching and scoring, piece and prey values, the prey's bounce, thin walls.
#include "game/game_modes.h"

#include <climits>
#include <cstring>

#include "harness/scripted_play.h"
#include "game/game_fixture.h"

namespace {

// A straight trail along the x axis from x = -5 to x = 5, one point per unit.
void lay_straight_trail(worm& w) {
  // Slots 100 to 110 hold x = -5 to 5. Each seg is the distance from the point before, so the
  // tail's is 0 and the other ten add up to the trail_length of 10. The worm's own position must
  // match the head point, so it is copied after the loop.
  w.tail = 100;
  w.head = 110;
  for (int k = 0; k <= 10; ++k) w.trail[w.tail + k] = trail_point{{k - 5.0, 0, 0}, {0, 0, 1}, k ? 1.0 : 0};
  w.trail_length = 10;
  w.pos = w.trail[w.head].pos;
  w.normal = {0, 0, 1};
}

} // namespace

class modes_on_plane : public game_test {
 protected:
  flat_plane plane;
};

TEST_F(modes_on_plane, TraditionalCatchScoresTheValueAndGrowsTheWorm) {
  auto g = make_game<simplegame>();
  EXPECT_EQ(g->type, 0);
  scripted_play play(*g, plane, 0.01);
  play.new_game();
  EXPECT_DOUBLE_EQ(g->piece.radius, standing_piece_radius);
  EXPECT_EQ(g->piece.speed, 0);
  g->piece.pos = {0.03, 0, 0}; // just ahead of the worm
  g->piece.value = 20;
  play.frame(); // the head moves to 0.006: 0.024 away, inside 0.03
  EXPECT_EQ(g->score, 20);
  EXPECT_NEAR(g->worm.trail_length, worm_start_length + 0.16, 1e-12);
  EXPECT_GE(g->piece.value, 14);
  EXPECT_LE(g->piece.value, 42);
  // The catch has already put out the next piece. Moving that one to (5, 5) keeps it out of reach,
  // so the second frame must leave score and value alone.
  const int next = g->piece.value;
  g->piece.pos = {5, 5, 0};
  play.frame();
  EXPECT_EQ(g->score, 20);
  EXPECT_EQ(g->piece.value, next);

  play.frame(true);
  char expected[32];
  std::snprintf(expected, sizeof expected, "Next: %d", next);
  // The expected text is drawn with the same font on a blank bitmap and compared pixel by pixel,
  // so anything else drawn in that 100 by 12 box of the screen fails too.
  BITMAP* text = create_bitmap(100, 12);
  clear_to_color(text, 0);
  textout_ex(text, hud_font, expected, 0, 0, 1, -1);
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 100; ++x)
      ASSERT_EQ(getpixel(screen_buffer, 540 + x, 455 + y), getpixel(text, x, y)) << x << "," << y;
  destroy_bitmap(text);
}

TEST_F(modes_on_plane, HuntCatchOfFiftyGrowsTheWormByPointTwo) {
  auto g = make_game<huntgame>();
  EXPECT_EQ(g->type, 1);
  EXPECT_EQ(g->piece.owner, &g->worm);
  scripted_play play(*g, plane, 0.01);
  play.new_game();
  // The head arrives at 0.006 after one frame of 0.01, and speed 0 keeps the prey waiting there.
  g->piece.pos = {0.006, 0, 0};
  g->piece.speed = 0;
  g->piece.value = 50;
  play.frame();
  EXPECT_EQ(g->score, 50);
  EXPECT_NEAR(g->worm.trail_length, worm_start_length + 0.2, 1e-12);
  EXPECT_GT(g->piece.speed, 0); // a new prey runs
}

TEST_F(modes_on_plane, PieceAndPreyValuesStayInTheirRanges) {
  auto g = make_game<huntgame>();
  scripted_play play(*g, plane, 0.01);
  piece p;
  int lowest = INT_MAX, highest = INT_MIN;
  for (int n = 0; n < 3000; ++n) {
    place_piece(p, plane, random);
    lowest = std::min(lowest, p.value);
    highest = std::max(highest, p.value);
  }
  // Equality asks that both ends of the range really turn up, not just that no value falls outside
  // it.
  EXPECT_EQ(lowest, 14);
  EXPECT_EQ(highest, 42);

  int prey_low = INT_MAX, prey_high = INT_MIN;
  for (int n = 0; n < 3000; ++n) {
    place_prey(p, plane, random);
    ASSERT_GE(p.speed, 0.3);
    ASSERT_LT(p.speed, 0.75);
    ASSERT_GE(p.radius, 0.025);
    ASSERT_LT(p.radius, 0.05);
    ASSERT_GE(p.agility, 0.5);
    ASSERT_LT(p.agility, 2.5);
    prey_low = std::min(prey_low, p.value);
    prey_high = std::max(prey_high, p.value);
  }
  EXPECT_GE(prey_low, 7);
  EXPECT_LE(prey_high, 99);
  EXPECT_LT(prey_low, 20);
  EXPECT_GT(prey_high, 60);
}

TEST_F(modes_on_plane, PreyNeverGetsThroughTheTrail) {
  auto g = make_game<huntgame>();
  scripted_play play(*g, plane, 0.1);
  play.new_game();
  lay_straight_trail(g->worm);
  piece& p = g->piece;
  // x = 0.3 lies between the trail points at 0 and 1, so the prey meets the inside of a segment.
  // One step is 0.75 * 0.1 = 0.075, more than the 0.02 to the trail.
  p.pos = {0.3, 0.02, 0};
  p.normal = {0, 0, 1};
  p.dir = {0, -1, 0};
  p.speed = 0.75;
  p.agility = 0;
  const play_frame f = frame_on(plane, 0.1);
  piece_update(p, f); // would end at y = -0.055
  EXPECT_GE(p.pos.y, 0);
  EXPECT_NEAR(p.dir.y, 1, 1e-9); // mirrored straight back
  EXPECT_NEAR(p.pos.x, 0.3, 1e-12);

  // A wandering prey, again and again, never ends a step on the far side.
  p.agility = 2.5;
  // Seven starting places and five slants give 35 different approaches. Even the flattest one
  // drops about 0.064 in a step, well past the 0.01 to the trail, and ten steps cover at most
  // 0.75, far from the trail's ends.
  for (int n = 0; n < 300; ++n) {
    p.pos = {0.1 * (n % 7), 0.01, 0};
    p.dir = normalise(point3{0.3 * ((n % 5) - 2), -1, 0});
    for (int k = 0; k < 10; ++k) {
      piece_update(p, f);
      ASSERT_GE(p.pos.y, 0) << n << " " << k;
    }
  }
}

TEST_F(modes_on_plane, NothingIsCaughtThroughAThinWall) {
  worm w;
  w.pos = {0, 0, 0};
  w.normal = {0, 0, 1};
  piece p;
  p.radius = 0.03;
  p.pos = {0.01, 0, 0};
  p.normal = {0, 0, 1};
  // At 0.01 the piece is well inside its radius, so in the next two checks only the normal can
  // decide.
  EXPECT_TRUE(piece_touches(p, w));
  p.normal = {0, 0, -1};
  EXPECT_FALSE(piece_touches(p, w));
  p.normal = {1, 0, 0}; // at right angles: not the same side either
  EXPECT_FALSE(piece_touches(p, w));
  p.normal = {0, 0, 1};
  p.pos = {0.03, 0, 0}; // exactly at the radius
  EXPECT_FALSE(piece_touches(p, w));
}

TEST_F(modes_on_plane, StandingPieceNeverMoves) {
  auto g = make_game<simplegame>();
  scripted_play play(*g, plane, 0.1);
  play.new_game();
  g->piece.pos = {0.5, 0.5, 0};
  const point3 d = g->piece.dir;
  // The worm runs along +x to about 0.3 in these frames and stays over 0.5 away, so no catch
  // replaces the piece.
  for (int n = 0; n < 5; ++n) play.frame();
  EXPECT_EQ(g->piece.pos.x, 0.5);
  EXPECT_EQ(g->piece.dir.x, d.x);
}
