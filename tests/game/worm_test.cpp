// The worm: the crossing test, the first updates after a reset, trimming, death and sparks.
#include "game/worm.h"

#include <cmath>

#include "game/game_modes.h"
#include "harness/scripted_play.h"
#include "screens/steering_keys.h"
#include "game/game_fixture.h"

namespace {

trail_point at(double x, double y, point3 normal = {0, 0, 1}) { return trail_point{{x, y, 0}, normal, 0}; }

struct crossing_case {
  const char* what;
  point3 p0, p1;         // the step, from p0 to p1
  double nz;             // z of the step's normals (+1 this side, -1 the far side of a wall)
  trail_point a, b;      // the old segment
  bool crosses;
};

} // namespace

TEST(SegmentsCross, Cases) {
  const point3 up{0, 0, 1};
  const crossing_case cases[] = {
      {"a step across the middle", {0.5, -0.1, 0}, {0.5, 0.1, 0}, 1, at(0, 0), at(1, 0), true},
      {"a step ending exactly on it", {0.5, -0.1, 0}, {0.5, 0, 0}, 1, at(0, 0), at(1, 0), true},
      {"a step starting exactly on it", {0.5, 0, 0}, {0.5, 0.1, 0}, 1, at(0, 0), at(1, 0), true},
      {"a step stopping short", {0.5, -0.1, 0}, {0.5, -0.01, 0}, 1, at(0, 0), at(1, 0), false},
      {"a step beside its end", {1.2, -0.1, 0}, {1.2, 0.1, 0}, 1, at(0, 0), at(1, 0), false},
      {"a parallel step beside it", {0.2, 0.01, 0}, {0.3, 0.01, 0}, 1, at(0, 0), at(1, 0), false},
      {"a parallel step on it", {0.2, 0, 0}, {0.3, 0, 0}, 1, at(0, 0), at(1, 0), false},
      {"a zero-length step on it", {0.5, 0, 0}, {0.5, 0, 0}, 1, at(0, 0), at(1, 0), false},
      {"a zero-length segment", {0.5, -0.1, 0}, {0.5, 0.1, 0}, 1, at(0.5, 0), at(0.5, 0), false},
      {"across, behind a thin wall", {0.5, -0.1, 0}, {0.5, 0.1, 0}, -1, at(0, 0), at(1, 0), false},
      {"across a tilted segment", {0.5, -0.1, 0}, {0.5, 0.1, 0}, 1, at(0, -0.5), at(1, 0.5), true},
      // Lines that pass near each other in space (a bumpy surface) still count.
      {"passing just above it", {0.5, -0.1, 0.01}, {0.5, 0.1, 0.01}, 1, at(0, 0), at(1, 0), true},
  };
  for (const crossing_case& c : cases) {
    const point3 n{0, 0, c.nz};
    EXPECT_EQ(segments_cross(c.p1, c.p0, n, n, c.a, c.b), c.crosses) << c.what;
  }
  (void)up;
}

class worm_on_plane : public game_test {
 protected:
  void SetUp() override {
    game_test::SetUp();
    g = make_game<simplegame>();
    play = std::make_unique<scripted_play>(*g, plane, step_time);
    play->new_game();
    g->frame_time = step_time; // the tests below call worm_update without the mode's clock
    w = &g->worm;
  }
  void TearDown() override {
    play.reset();
    game_test::TearDown();
  }

  // One worm step alone, with the scripted keys as the game reads them.
  bool update_worm() {
    return worm_update(*w, frame_on(plane, g->frame_time, g->play_time), read_steering(next_input_frame()));
  }

  static constexpr double step_time = 0.1; // 0.06 per step at the slow speed
  flat_plane plane;
  std::unique_ptr<simplegame> g;
  std::unique_ptr<scripted_play> play;
  worm* w = nullptr;
};

TEST_F(worm_on_plane, ResetStartsAStraightWormWithOnePoint) {
  EXPECT_EQ(w->head, 0);
  EXPECT_EQ(w->tail, 0);
  EXPECT_DOUBLE_EQ(w->trail_length, worm_start_length);
  EXPECT_EQ(w->death_time, 0);
  update_worm();
  EXPECT_NEAR(w->pos.x, worm_slow_speed * step_time, 1e-12);
  EXPECT_NEAR(w->trail[1].seg, worm_slow_speed * step_time, 1e-12);
}

TEST_F(worm_on_plane, SecondUpdateTestsNothing) {
  update_worm(); // trail (0,0) - (0.06,0)
  // The next step crosses segment 0-1, which the second update must not test.
  w->pos = {0.03, 0.02, 0};
  w->dir = {0, -1, 0};
  update_worm();
  EXPECT_EQ(w->death_time, 0);
}

TEST_F(worm_on_plane, ThirdUpdateTestsSegmentZeroToOne) {
  update_worm();
  update_worm(); // trail (0,0) - (0.06,0) - (0.12,0)
  w->pos = {0.03, 0.02, 0};
  w->dir = {0, -1, 0};
  update_worm();
  EXPECT_NE(w->death_time, 0);
}

TEST_F(worm_on_plane, ThirdUpdateLeavesTheSegmentBeforeTheStepAlone) {
  update_worm();
  update_worm();
  w->pos = {0.09, 0.02, 0}; // across segment 1-2, which shares a point with every step
  w->dir = {0, -1, 0};
  update_worm();
  EXPECT_EQ(w->death_time, 0);
}

TEST_F(worm_on_plane, ShortWormKeepsEveryPoint) {
  for (int n = 1; n <= 4; ++n) {
    update_worm(); // 0.24 after four steps, below 0.3
    EXPECT_EQ(w->tail, 0);
    EXPECT_EQ(w->head, n);
    EXPECT_EQ(w->trail[0].pos.x, 0);
  }
}

TEST_F(worm_on_plane, LongWormKeepsExactlyItsLength) {
  for (int n = 0; n < 40; ++n) {
    update_worm();
    ASSERT_EQ(w->death_time, 0);
    EXPECT_LE(kept_length(*w), w->trail_length + 1e-12);
  }
  EXPECT_GT(w->tail, 0);
  EXPECT_NEAR(kept_length(*w), w->trail_length, 1e-12);
  // The oldest point was pulled along its segment to exactly trail_length behind the head.
  EXPECT_NEAR(w->pos.x - w->trail[w->tail].pos.x, w->trail_length, 1e-12);
}

TEST_F(worm_on_plane, OneStepLongerThanTheTrail) {
  update_worm();
  update_worm();
  worm_advance(*w, plane, {2, 0, 0});
  EXPECT_EQ(w->tail, trail_index(w->head - 1));
  EXPECT_NEAR(w->trail[w->head].seg, worm_start_length, 1e-12);
  EXPECT_NEAR(w->trail[w->tail].pos.x, 2 - worm_start_length, 1e-12);
  EXPECT_NEAR(kept_length(*w), w->trail_length, 1e-12);
}

TEST_F(worm_on_plane, IndicesWrapAroundTheRing) {
  const int start = trail_size - 3;
  w->head = w->tail = start;
  w->trail[start] = trail_point{w->pos, w->normal, 0};
  for (int n = 0; n < 10; ++n) update_worm();
  EXPECT_EQ(w->head, 7);
  EXPECT_EQ(w->death_time, 0);
  EXPECT_NEAR(kept_length(*w), w->trail_length, 1e-12);
  EXPECT_NEAR(w->trail[w->head].pos.x, 0.6, 1e-12);
}

TEST_F(worm_on_plane, KeysTurnAndSpeedUp) {
  play->hold(KEY_LEFT);
  update_worm();
  // Left turns towards cross(normal, dir) = +y.
  EXPECT_NEAR(w->dir.x, std::cos(worm_turn_rate * step_time), 1e-12);
  EXPECT_NEAR(w->dir.y, std::sin(worm_turn_rate * step_time), 1e-12);
  play->release_all();
  play->hold(KEY_RIGHT);
  play->hold(KEY_DOWN);
  update_worm();
  const double angle = worm_turn_rate * step_time - 2 * worm_turn_rate * step_time;
  EXPECT_NEAR(std::atan2(w->dir.y, w->dir.x), angle, 1e-12);
  play->release_all();
  play->hold(KEY_UP);
  const point3 before = w->pos;
  update_worm();
  EXPECT_NEAR(length(sub(w->pos, before)), worm_fast_speed * step_time, 1e-12);
}

TEST_F(worm_on_plane, BothTurnKeysWobble) {
  play->hold(KEY_LEFT);
  play->hold(KEY_RIGHT);
  double last = 0;
  bool varied = false;
  double biggest = 0;
  for (int n = 0; n < 20; ++n) {
    const point3 d0 = w->dir;
    update_worm();
    const double turn = std::atan2(cross(d0, w->dir).z, dot(d0, w->dir)) / step_time;
    EXPECT_LE(std::fabs(turn), 1.5 * worm_turn_rate + 1e-9);
    if (n > 0 && std::fabs(turn - last) > 1e-6) varied = true;
    biggest = std::fmax(biggest, std::fabs(turn));
    last = turn;
  }
  EXPECT_TRUE(varied);
  EXPECT_GT(biggest, 0.5);
}

TEST_F(worm_on_plane, DeathSparksSlowDownAndTheGameEndsASecondLater) {
  g->worm.trail_length = 3; // long enough to run into itself
  play->hold(KEY_LEFT);
  play->hold(KEY_DOWN); // a tight circle
  play->set_frame_time(0.01);
  int frames = 0;
  while (w->death_time == 0 && frames < 1000) {
    play->frame();
    ++frames;
  }
  ASSERT_NE(w->death_time, 0) << "the circling worm never hit its trail";
  const double died_at = g->play_time;
  EXPECT_NEAR(w->death_time, died_at + death_delay, 1e-9);
  const point3 head = w->trail[w->head].pos;
  for (int k = 0; k < spark_count; ++k) {
    EXPECT_EQ(w->spark_pos[k].x, head.x);
    EXPECT_NEAR(length(w->spark_vel[k]), 1, 1e-12);
  }

  const point3 frozen = w->pos;
  const int frozen_head = w->head;
  double speed = 1;
  while (g->running && g->play_time < died_at + 2) {
    play->frame();
    const double now_speed = length(w->spark_vel[0]);
    EXPECT_LT(now_speed, speed);
    speed = now_speed;
  }
  EXPECT_FALSE(g->running);
  EXPECT_NEAR(g->play_time, died_at + death_delay, 0.0101);
  EXPECT_GT(g->play_time, w->death_time);
  EXPECT_EQ(w->pos.x, frozen.x);
  EXPECT_EQ(w->head, frozen_head);
  // Every spark flew off from the head point, and slowed down on the way.
  for (int k = 0; k < spark_count; ++k) {
    const double flown = length(sub(w->spark_pos[k], head));
    EXPECT_GT(flown, 0.2);
    EXPECT_LT(flown, 1.0 / spark_drag);
  }
}
