// The piece's rules that no picture pins down: the prey's speed, size, agility and value from
// the generator's draws, the prey's steering, and the burst of spokes with its shade.
#include "game/piece.h"

#include <cmath>
#include <cstring>

#include "game/game_modes.h"
#include "harness/scripted_play.h"
#include "geometry/aaline.h"
#include "geometry/camera.h"
#include "geometry/random.h"
#include "game_fixture.h"

namespace {

// The generator as on the first call of a run: it seeds itself with 5489 then.
void fresh_generator() {
  mt_snapshot s;
  std::memset(&s, 0, sizeof s);
  s.index = 625;
  mt_restore(s);
}

class piece_rules : public game_test {
 protected:
  void SetUp() override {
    game_test::SetUp();
    saved_generator = mt_save(); // the other tests go on with the numbers they would have had
    g = make_game<simplegame>();
    play = std::make_unique<scripted_play>(*g, plane, 0.05);
    play->new_game();
    play->frame(); // the camera in "Revolving": 2 units above the worm at the origin
  }
  void TearDown() override {
    play.reset();
    mt_restore(saved_generator);
    game_test::TearDown();
  }
  mt_snapshot saved_generator;
  flat_plane plane;
  std::unique_ptr<simplegame> g;
  std::unique_ptr<scripted_play> play;
};

// The prey made from the fresh generator's draws a, b, c (three per prey), worked out by hand
// from speed = 0.45 a^2 + 0.3, radius = 0.025 b + 0.025, agility = 2 c^2 + 0.5 and value =
// trunc((c + 0.6) * ((a + 0.6) * 100 / (b + 1.1)) * 0.4296875). The later cases are the ones
// whose value lies just above or below a whole number, so that any change of a constant in the
// value shows.
TEST_F(piece_rules, prey_speed_size_agility_and_value_follow_the_draws) {
  struct prey_case {
    int number; // the how-many-th prey from the fresh generator
    double speed, radius, agility;
    int value;
  } cases[] = {
      {0, 0.59869861236666466, 0.028386925102677197, 2.1409180558117793, 74},  // 74.089
      {1, 0.61375770525564111, 0.02817467029672116, 2.3774095157318884, 78},   // 78.841
      {2, 0.67541495416317865, 0.030525851069251077, 1.2997564420780812, 60},  // 60.663
      {3, 0.34273511891734865, 0.02743851004051976, 1.0989007621286646, 37},   // 37.383
      {8, 0.71227585636451518, 0.027746543765533718, 0.97117904005037126, 60}, // 60.025
      {15, 0.32021036515914858, 0.048349831142695622, 1.4285016409814371, 21}, // 21.978
      {42, 0.51991871796316835, 0.035316662868717687, 2.0874172177760815, 55}, // 55.017
      {47, 0.7397287296906776, 0.031357054470572625, 0.72104372078061396, 46}, // 46.996
  };
  mt_generator random; // a game's numbers as from the seed 5489
  piece p;
  int made = 0;
  for (const prey_case& c : cases) {
    while (made <= c.number) {
      place_prey(p, plane, random); // the flat plane places without drawing numbers
      made++;
    }
    SCOPED_TRACE(testing::Message() << "prey " << c.number);
    EXPECT_NEAR(p.speed, c.speed, 1e-15);
    EXPECT_NEAR(p.radius, c.radius, 1e-15);
    EXPECT_NEAR(p.agility, c.agility, 1e-15);
    EXPECT_EQ(p.value, c.value);
  }
}

// One step of a prey on the plane, heading along +x with a fresh generator's first draw
// d = 0.8147...: it moves speed * dt, then wander += (2d - 1) * dt * 20 and the heading turns
// by (cos(wander) * right + sin(wander) * ahead) * agility * dt, normalised.
TEST_F(piece_rules, the_prey_runs_and_steers_by_its_wander_angle) {
  struct steer_case {
    double wander, agility, dt, speed;
    double wander_after, dir_x, dir_y, moved;
  } cases[] = {
      {0, 1, 0.1, 0.5, 1.2588947676122189, 0.99960766845791893, -0.028009090669340209, 0.05},
      {1, 2.5, 0.05, 0.3, 1.6294473838061094, 0.99997878266797857, 0.0065141548851610871, 0.015},
      {-0.5, 0.5, 0.02, 0.75, -0.24822104647755622, 0.99995278957002132, -0.0097169249833721008,
       0.015},
      {3, 2, 0.1, 0.6, 4.2588947676122189, 0.99434228837944139, 0.10622341333404728, 0.06},
  };
  for (const steer_case& c : cases) {
    SCOPED_TRACE(testing::Message() << "wander " << c.wander << ", agility " << c.agility);
    piece p;
    p.pos = {0, 0, 0};
    p.dir = {1, 0, 0};
    p.normal = {0, 0, 1};
    p.speed = c.speed;
    p.agility = c.agility;
    p.wander = c.wander;
    random = mt_generator();
    piece_update(p, frame_on(plane, c.dt));
    EXPECT_NEAR(p.pos.x, c.moved, 1e-15);
    EXPECT_EQ(p.pos.y, 0);
    EXPECT_NEAR(p.wander, c.wander_after, 1e-14);
    EXPECT_NEAR(p.dir.x, c.dir_x, 1e-14);
    EXPECT_NEAR(p.dir.y, c.dir_y, 1e-14);
    EXPECT_EQ(p.dir.z, 0);
  }
  // A standing piece never moves, turns or draws a number.
  piece still;
  still.pos = {0.3, 0.2, 0};
  still.dir = {0, 1, 0};
  still.normal = {0, 0, 1};
  random = mt_generator();
  piece_update(still, frame_on(plane, 0.1));
  EXPECT_EQ(still.pos.x, 0.3);
  EXPECT_EQ(still.dir.y, 1);
  EXPECT_EQ(random.next32(), 3499211612u) << "the generator's first number is still unused";
}

// The burst drawn again step by step from the same draws of the shared generator (the sparkle is
// the look of the piece, never the game's numbers): 16 spokes from the centre (leading
// a running prey by radius * 1.3 * speed) to pos + v * radius, v a random direction turned away
// from the surface, each in the red ramp at shade (spoke end + 3 * centre) / 4.
void expected_burst(const camera_rig& g, const piece& p, bool smooth, BITMAP* out) {
  const point3 centre = add(p.pos, scale(p.dir, p.radius * 1.3 * p.speed));
  int cx = 0, cy = 0;
  const int sc = project_point(g, 640, 480, centre, p.normal, cx, cy, false);
  if (sc < 0) return;
  for (int k = 0; k < 16; ++k) {
    point3 v = normalise(random_in_ball());
    if (dot(v, p.normal) < 0) v = sub(v, scale(p.normal, 2 * dot(v, p.normal)));
    int ex = 0, ey = 0;
    const int se = project_point(g, 640, 480, add(p.pos, scale(v, p.radius)), v, ex, ey, false);
    if (se < 0) continue;
    if (smooth)
      aaline(out, ex, ey, cx, cy, 192, (se + 3 * sc) / 4);
    else
      line(out, ex, ey, cx, cy, 192 + (se + 3 * sc) / 4);
  }
}

TEST_F(piece_rules, the_burst_has_sixteen_spokes_shaded_between_tip_and_centre) {
  struct burst_case {
    const char* what;
    point3 pos, dir;
    double radius, speed;
    bool antialias;
  } cases[] = {
      {"standing piece", {0.1, 0.05, 0}, {1, 0, 0}, 0.05, 0, false},
      {"running prey", {-0.2, 0.1, 0}, {0, 1, 0}, 0.04, 0.7, false},
      {"antialiased", {0.05, -0.15, 0}, {0.6, 0.8, 0}, 0.05, 0.4, true},
      {"large, near the edge", {0.6, 0.4, 0}, {1, 0, 0}, 0.3, 0, false},
  };
  BITMAP* expected = create_bitmap(screen_buffer->w, screen_buffer->h);
  ASSERT_NE(expected, nullptr);
  for (const burst_case& c : cases) {
    SCOPED_TRACE(c.what);
    piece p;
    p.pos = c.pos;
    p.dir = c.dir;
    p.normal = {0, 0, 1};
    p.radius = c.radius;
    p.speed = c.speed;
    settings->antialias = c.antialias;
    clear_to_color(screen_buffer, 0);
    clear_to_color(expected, 0);
    fresh_generator();
    piece_draw(p, screen_buffer, g->camera);
    const mt_snapshot after_draw = mt_save();
    fresh_generator();
    expected_burst(g->camera, p, c.antialias, expected);
    int differing = 0, red = 0;
    for (int y = 0; y < expected->h; ++y)
      for (int x = 0; x < expected->w; ++x) {
        const int got = getpixel(screen_buffer, x, y);
        differing += got != getpixel(expected, x, y);
        red += got >= 192;
      }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(red, 20);
    // Exactly sixteen directions were drawn from the generator, no more and no fewer.
    EXPECT_EQ(std::memcmp(mt_save().words, after_draw.words, sizeof after_draw.words), 0);
    EXPECT_EQ(mt_save().index, after_draw.index);
  }
  settings->antialias = false;
  destroy_bitmap(expected);
}

}  // namespace
