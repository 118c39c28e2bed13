// The steering around a game: the step's input read from the frame's keys or joystick, and the
// steering keys that must not reach the screens that follow a game.
#pragma once

#include "game/steering.h"
#include "platform/input_frame.h"

// The steering keys of the settings, or the first joystick when "Joystick control:" is on and
// one is there and calibrated. The frame loop's input step.
steering_input read_steering(const input_frame& in);

// The four steering keys of the settings.
key_set steering_keys();
