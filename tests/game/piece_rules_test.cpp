// The piece's rules that no picture pins down: the prey's speed, size, agility and value from
// the generator's draws, and the prey's steering.
#include "game/piece.h"

#include <cmath>

#include "geometry/random.h"
#include "game/game_fixture.h"

namespace {

class piece_rules : public game_test {
 protected:
  flat_plane plane;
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

}  // namespace
