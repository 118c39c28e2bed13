// The steering as the play loop reads it from a frame: the bound keys, or the first joystick when
// the setting asks for it and one is there; and the steering keys the screens after a game wait
// for.
#include "screens/steering_keys.h"

#include <cmath>
#include <memory>

#include "game/game_fixture.h"
#include "game/game_modes.h"
#include "platform/input_frame.h"
#include "platform/test_seams.h"

namespace {

bool held[KEY41_MAX];
bool read_held(int code) { return code >= 0 && code < KEY41_MAX && held[code]; }

steering_input read_steering() { return read_steering(next_input_frame()); } // as play does

class steering_keys : public game_test {
 protected:
  void SetUp() override {
    game_test::SetUp();
    for (bool& k : held) k = false;
    platform_seams().key_state = read_held;
  }
  void TearDown() override {
    platform_seams().key_state = nullptr;
    game_test::TearDown();
  }
};

TEST_F(steering_keys, the_bound_keys_steer_and_are_waited_for) {
  settings->key_left = KEY_A;
  settings->key_down = KEY_S;
  held[KEY_A] = held[KEY_UP] = true;
  steering_input in = read_steering();
  EXPECT_TRUE(in.left);
  EXPECT_FALSE(in.right);
  EXPECT_TRUE(in.accelerate);
  EXPECT_FALSE(in.fast_turn);
  EXPECT_FALSE(in.by_stick);
  held[KEY_A] = held[KEY_UP] = false;
  held[KEY_LEFT] = true; // no longer bound
  EXPECT_EQ(read_steering(), steering_input{});
  const key_set keys = ::steering_keys(); // (the fixture has the name too)
  EXPECT_EQ(keys.count(), 4u);
  for (int code : {KEY_A, KEY_RIGHT, KEY_UP, KEY_S}) EXPECT_TRUE(keys[code]) << code;
  for (int code : {KEY_LEFT, KEY_DOWN, KEY_ESC, KEY_ENTER}) EXPECT_FALSE(keys[code]) << code;
}

// The first joystick steers through the library's joy[] and num_joysticks when the setting asks
// for it: stick 0, axis 0 turns (right is negative), any button goes fast, and the keys are not
// read. Without the setting, with no joystick, or with one that asks for calibration, the keys
// steer.
class joystick_steering : public steering_keys {
 protected:
  void SetUp() override {
    steering_keys::SetUp();
    saved_count = num_joysticks;
    saved_stick = joy[0];
    joy[0] = JOYSTICK_INFO();
    joy[0].num_sticks = 1;
    joy[0].stick[0].num_axis = 2;
    joy[0].num_buttons = 4;
    num_joysticks = 1;
    settings->joystick = true;
  }
  void TearDown() override {
    settings->joystick = false;
    joy[0] = saved_stick;
    num_joysticks = saved_count;
    steering_keys::TearDown();
  }
  int saved_count = 0;
  JOYSTICK_INFO saved_stick;
};

TEST_F(joystick_steering, the_stick_turns_and_any_button_speeds_up) {
  struct stick_case {
    int axis;        // position of axis 0 of stick 0, -128 .. 128
    int button;      // the button held, or -1 for none
    double turn;     // radians per second
    double speed;    // world units per second
  } cases[] = {
      {0, -1, 0, 0.6},
      {128, -1, -5.6, 0.6},        // full right: -0.04375 * 128
      {-128, -1, 5.6, 0.6},
      {300, -1, -5.6, 0.6},        // beyond the stick's reach: held to it
      {64, 0, -2.8, 1.2},          // button 0
      {-32, 3, 1.4, 1.2},          // the last button counts too
      {0, 1, 0, 1.2},
  };
  // Keys held meanwhile change nothing: the joystick alone steers.
  held[KEY_LEFT] = held[KEY_DOWN] = held[KEY_UP] = true;
  for (const stick_case& c : cases) {
    SCOPED_TRACE(testing::Message() << "axis " << c.axis << ", button " << c.button);
    joy[0].stick[0].axis[0].pos = c.axis;
    for (int b = 0; b < joy[0].num_buttons; ++b) joy[0].button[b].b = b == c.button;
    const worm_controls got = worm_controls_from(read_steering(), random);
    EXPECT_NEAR(got.turn, c.turn, 1e-12);
    EXPECT_EQ(got.speed, c.speed);
  }

  // And through a whole update: the heading turns by turn * dt, the head moves speed * dt.
  flat_plane plane;
  auto g = make_game<simplegame>();
  g->surface = &plane;
  g->reset(1);
  joy[0].stick[0].axis[0].pos = 64;
  joy[0].button[2].b = 1;
  const point3 before = g->worm.pos;
  constexpr double step_time = 0.1;
  worm_update(g->worm, frame_on(plane, step_time, step_time), read_steering());
  EXPECT_NEAR(std::atan2(g->worm.dir.y, g->worm.dir.x), -2.8 * step_time, 1e-12);
  EXPECT_NEAR(length(sub(g->worm.pos, before)), 1.2 * step_time, 1e-12);
}

TEST_F(joystick_steering, the_keys_steer_when_the_joystick_cannot) {
  joy[0].stick[0].axis[0].pos = 128;
  joy[0].button[0].b = 1;
  held[KEY_LEFT] = true;
  const auto keys_steer = [this] {
    const worm_controls c = worm_controls_from(read_steering(), random);
    return c.turn == worm_turn_rate && c.speed == worm_slow_speed;
  };
  EXPECT_FALSE(keys_steer());
  settings->joystick = false;
  EXPECT_TRUE(keys_steer()) << "the setting is off";
  settings->joystick = true;
  num_joysticks = 0;
  EXPECT_TRUE(keys_steer()) << "no joystick installed";
  num_joysticks = 1;
  joy[0].flags = JOYFLAG_CALIBRATE;
  EXPECT_TRUE(keys_steer()) << "the joystick asks for calibration";
}

}  // namespace
