// What the player steers with in one frame, as the game's step sees it: after the key bindings
// and the joystick (read by the screens: screens/steering_keys.h), before any rule of the game.
#pragma once

#include <cstdint>

class mt_generator;

struct steering_input {
  bool left = false;       // the "Turn left:" key
  bool right = false;      // the "Turn right:" key
  bool accelerate = false; // the "Accelerate:" key
  bool fast_turn = false;  // the "Fast turn:" key
  bool by_stick = false;   // the joystick steers: the keys above do not count
  int stick = 0;           // its first axis, -128 .. 128
  bool stick_button = false; // any of its buttons

  friend bool operator==(const steering_input& a, const steering_input& b) {
    return a.left == b.left && a.right == b.right && a.accelerate == b.accelerate &&
           a.fast_turn == b.fast_turn && a.by_stick == b.by_stick && a.stick == b.stick &&
           a.stick_button == b.stick_button;
  }
  friend bool operator!=(const steering_input& a, const steering_input& b) { return !(a == b); }
};

constexpr int stick_limit = 128; // the stick's reach either way
